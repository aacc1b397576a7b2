/*
 * Builds a full-screen application from the framework and rebuilds it until a run ends with
 * cmQuit. demoInit supplies the factories for status line, menu bar and desktop, and DemoApp adds
 * the title row and two windows. Menu items and keys arrive as commands: getEvent looks at help
 * first, then handleEvent lets TApplication act before its own switch. Many commands end in a
 * note, which setNote shows in the title row.
 */
#include "demo_app.h"

#include "dialog_demos.h"

#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/events/key_codes.h"
#include "framework/filedlg/file_dialog.h"
#include "framework/history/history_store.h"
#include "framework/menus/menu_view.h"
#include "framework/menus/status_line.h"
#include "framework/views/commands.h"
#include "framework/views/std_texts.h"
#include "framework/views/window.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fwdemo {

using namespace framework;

namespace {

constexpr std::uint16_t cmControls = 1100, cmLong = 1101, cmPolled = 1102, cmRebuild = 1103, cmEcho = 1104,
                        cmCopy = 1105, cmFiles = 1106, cmLists = 1107, cmChdir = 1108;

class Title : public TView {
public:
    Title(const TRect& r, int build) : TView(r), build_(build) {}
    void draw() override
    {
        char text[100];
        // snprintf cuts a long note at 99 characters, so a deep path from a dialog cannot overrun
        // text.
        std::snprintf(text, sizeof text, " fwdemo app - build %d   %s", build_, note.c_str());
        TDrawBuffer b(size.x);
        b.moveChar(0, ' ', mapColor(5), size.x);
        b.moveStr(0, text, mapColor(5));
        writeLine(0, 0, size.x, 1, b);
    }
    std::string note;

private:
    int build_;
};

class DemoStatus : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string hint(std::uint16_t ctx) const override
    {
        // 101 to 106 are the help contexts demoInit gives to menu items, and 50 is the one
        // controls() sets on its dialog. Contexts 107 to 109 have no case here and get an empty
        // hint, so a new menu item needs its number in both places.
        switch (ctx) {
        case hcDragging: return "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";
        case 101: return "Open the dialog of every control";
        case 102: return "Run a long operation";
        case 103: return "Open a polled dialog";
        case 104: return "Build the application again";
        case 105: return "Echo a word";
        case 106: return "Copy nothing";
        case 50: return "Every control";
        default: return {};
        }
    }
};

// A bar and a count that a long operation redraws without fetching events.
class Progress : public TView {
public:
    explicit Progress(const TRect& r) : TView(r) {}
    TPalette getPalette() const override { return {"\x06", 1}; }
    void draw() override
    {
        char text[80];
        std::snprintf(text, sizeof text, "Step %d of %d", value, total);
        TDrawBuffer b(size.x);
        b.moveChar(0, ' ', mapColor(1), size.x);
        b.moveStr(0, text, mapColor(1));
        // The bar starts at column 16, after the count. Multiplying before dividing keeps the
        // fraction: at width 46, step 20 of 40 fills 20 * 30 / 40 = 15 cells. total must not be
        // zero.
        b.moveChar(16, 0xDB, mapColor(1), value * (size.x - 16) / total);
        writeLine(0, 0, size.x, 1, b);
    }
    int value = 0;
    int total = 40;
};

TProgInit demoInit()
{
    TProgInit init;
    init.createStatusLine = [](TRect r) {
        // r is a copy of the screen rectangle, and b is exclusive, so this leaves just the bottom
        // row.
        r.a.y = r.b.y - 1;
        std::vector<TStatusItem> all = {{"~F1~ Help", kbF1, cmHelp},   {"~F7~ Zoom", kbF(7), cmZoom},
                                        {"~F8~ Next", kbF(8), cmNext}, {"~F9~ Move", kbF(9), cmResize},
                                        {"~F10~ Menu", kbF10, cmMenu}, {"~Alt-X~ Exit", 0x2D00, cmQuit}};
        // The context in force picks the item set: 0 to 99 shows the full row, 100 and above only
        // F1. The menus use contexts from 100 up, so opening one shortens the line, while the
        // controls dialog with its 50 keeps the full row.
        return new DemoStatus(r, {{0, 99, all}, {100, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}}}});
    };
    init.createMenuBar = [](TRect r) {
        // Row 0 belongs to the Title view that DemoApp inserts, so the menu bar takes row 1.
        r.a.y = 1;
        r.b.y = 2;
        TMenu file{{menuItem("~C~ontrols...", cmControls, kbF(2), 101, "F2"),
                    menuItem("~L~ong operation", cmLong, kbF(3), 102, "F3"),
                    menuItem("~P~olled dialog", cmPolled, kbF(4), 103, "F4"),
                    menuItem("~R~ebuild", cmRebuild, 0x1300, 104, "Alt-R"),
                    menuItem("E~c~ho", cmEcho, 0x1200, 105, "Alt-E"), menuLine(),
                    menuItem("E~x~it", cmQuit, 0x2D00, 107, "Alt-X")}};
        TMenu edit{{menuItem("~C~opy", cmCopy, 0, 106)}};
        TMenu window{{menuItem("~Z~oom", cmZoom, kbF(7), 108, "F7"), menuItem("~N~ext", cmNext, kbF(8), 108, "F8"),
                      menuItem("~M~ove", cmResize, kbF(9), 108, "F9")}};
        TMenu tools{{menuItem("~F~iles...", cmFiles, kbF(5), 109, "F5"), menuItem("~L~ists...", cmLists, kbF(6), 109, "F6"),
                     menuItem("~C~hange dir...", cmChdir, 0, 109)}};
        return new TMenuBar(r, {{subMenu("~F~ile", 100, file), subMenu("~E~dit", 100, edit), subMenu("~W~indow", 100, window),
                                 subMenu("~T~ools", 100, tools)}});
    };
    init.createDeskTop = [](TRect r) {
        // Leaves out the title and menu rows above and the status row below. On a 25-row screen
        // the desktop covers rows 2 to 23.
        r.a.y = 2;
        r.b.y -= 1;
        return new TDeskTop(r);
    };
    return init;
}

std::string hex(const std::vector<std::uint8_t>& bytes)
{
    std::string s;
    // Exactly enough for two hex digits, the space and the terminating zero.
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        s += two;
    }
    return s;
}

class DemoApp : public TApplication {
public:
    // pause is kept by reference, so the caller's function must outlive this object; runDemo
    // passes its own parameter, which does.
    DemoApp(TerminalDriver& d, platform::TickClock& c, int build, const std::function<void()>& pause, std::string helpFile)
        : TApplication(d, c, demoInit()), pause_(pause), helpFile_(std::move(helpFile))
    {
        title_ = new Title({0, 0, 80, 1}, build);
        insert(title_);
        for (int i = 0; i < 2; ++i) {
            // The second window is shifted by 30 columns and 4 rows: {2,1,40,11} and {32,5,70,15}.
            // They overlap, which gives Next and Zoom something visible to change.
            auto* w = new TWindow({2 + i * 30, 1 + i * 4, 40 + i * 30, 11 + i * 4}, i == 0 ? "Alpha" : "Beta",
                                  static_cast<short>(i + 1));
            w->insert(new TStaticText({2, 2, 30, 4}, i == 0 ? "The first window" : "The second window"));
            deskTop->insert(w);
        }
    }

    // Catches cmHelp as it is fetched, before it is dispatched to a view. With a help file the
    // window runs here and the event is then emptied, so nothing else acts on it. Without one,
    // just the note appears and the command travels on.
    void getEvent(TEvent& e) override
    {
        TApplication::getEvent(e);
        if (e.what == evCommand && e.message.command == cmHelp) {
            char text[40];
            std::snprintf(text, sizeof text, "help %u", currentHelpCtx());
            setNote(text);
            if (!helpFile_.empty()) {
                runHelp(helpFile_, currentHelpCtx());
                e.what = evNothing;
            }
        }
    }

    void handleEvent(TEvent& e) override
    {
        // The base class goes first. What is still a command afterwards is tried here, and one
        // that matches no case returns uncleared, while the cases that break fall through to
        // clearEvent.
        TApplication::handleEvent(e);
        if (e.what != evCommand)
            return;
        switch (e.message.command) {
        case cmControls: controls(); break;
        case cmLong: longOperation(); break;
        case cmPolled: polled(); break;
        // Makes run() return something other than cmQuit, so runDemo destroys this object and
        // builds the next one.
        case cmRebuild: endModal(cmRebuild); break;
        case cmEcho: setNote("echo"); break;
        case cmCopy: setNote("copy"); break;
        case cmFiles: setNote(runFileDialog("*.*", static_cast<std::uint16_t>(fdOpenButton | fdOKButton), false)); break;
        case cmLists: setNote(runLists()); break;
        case cmChdir: setNote(runChDir()); break;
        default: return;
        }
        clearEvent(e);
    }

private:
    void setNote(const std::string& s)
    {
        // The note must be set before drawView, because draw() reads it.
        title_->note = s;
        title_->drawView();
    }

    // Runs a modal dialog holding one control of each kind, then shows the bytes its data record
    // holds, as hex, in a second dialog. Cancelling skips the second dialog.
    void controls()
    {
        auto* d = new TDialog({10, 3, 70, 20}, "Controls");
        d->helpCtx = 50;
        auto* line = new TInputLine({10, 2, 40, 3}, 21);
        d->insert(line);
        d->insert(new TLabel({2, 2, 9, 3}, "~N~ame", line));
        auto* checks = new TCheckBoxes({3, 5, 25, 8}, {"~A~lpha", "~B~eta", "~G~amma"});
        d->insert(checks);
        d->insert(new TLabel({2, 4, 12, 5}, "Chec~k~s", checks));
        auto* radio = new TRadioButtons({30, 5, 50, 8}, {"~O~ne", "~T~wo", "T~h~ree"});
        d->insert(radio);
        d->insert(new TLabel({29, 4, 38, 5}, "~R~adio", radio));
        d->insert(new TStaticText({3, 9, 57, 11}, "A static text that wraps across the width of this dialog, "
                                                  "under the two clusters."));
        d->insert(new TButton({15, 13, 25, 15}, texts::kOK, cmOK, bfDefault));
        d->insert(new TButton({30, 13, 40, 15}, texts::kCancel, cmCancel, bfNormal));
        // Comes after the last insert, so that the starting focus is chosen with the complete set
        // of controls in place.
        d->selectNext(false);
        std::uint16_t r = deskTop->execView(d);
        // The record has to be read before destroy, since the controls hold the values. dataSize
        // gives the sum the controls need, so the buffer follows when a control is added or
        // removed.
        std::vector<std::uint8_t> rec(d->dataSize());
        d->getData(rec);
        TObject::destroy(d);
        if (r != cmOK)
            return;
        auto* shown = new TDialog({10, 6, 70, 16}, "Record");
        shown->insert(new TStaticText({2, 2, 58, 6}, "Record: " + hex(rec)));
        shown->insert(new TButton({25, 7, 35, 9}, texts::kOK, cmOK, bfDefault));
        deskTop->execView(shown);
        TObject::destroy(shown);
    }

    // Fetches no events while it works, so keys and the mouse have no effect until the loop is
    // over. The progress shows only because each step calls drawView itself.
    void longOperation()
    {
        auto* w = new TWindow({15, 8, 65, 13}, "Working", wnNoNumber);
        auto* p = new Progress({2, 2, 48, 3});
        w->insert(p);
        deskTop->insert(w);
        // Counting from 1 to total inclusive makes the last step draw a full bar: 40 * 30 / 40 =
        // 30 cells.
        for (int i = 1; i <= p->total; ++i) {
            p->value = i;
            p->drawView();
            pause_();
        }
        // Destroying the window takes the inserted progress view with it, so p must not be used
        // below.
        TObject::destroy(w);
        setNote("long operation done");
    }

    // Unlike longOperation, this one stays responsive: the loop does a step of work, then lets the
    // dialog handle events through pollModal, and stops on cancel or after 1000 steps.
    void polled()
    {
        auto* d = new TDialog({15, 6, 65, 14}, "Polled");
        auto* p = new Progress({2, 2, 48, 3});
        p->total = 1000;
        d->insert(p);
        d->insert(new TStaticText({2, 4, 48, 5}, "Esc stops"));
        // execView is not used here, so the modal flag is set by hand, before the dialog goes on
        // the desktop.
        d->setState(sfModal, true);
        deskTop->insert(d);
        // pollModal stands first in the condition so that it runs on each pass, including the one
        // in which the count has reached total.
        while (d->pollModal() != cmCancel && p->value < p->total) {
            ++p->value;
            p->drawView();
            pause_();
        }
        TObject::destroy(d);
        setNote("polled dialog done");
    }

    Title* title_;
    const std::function<void()>& pause_;
    std::string helpFile_;
};

} // namespace

int runDemo(TerminalDriver& driver, platform::TickClock& clock, const std::function<void()>& pause, const std::string& helpFile)
{
    // The histories outlive the application objects of the rebuilds.
    initHistory();
    // Each pass has its own DemoApp, destroyed at the end of the pass or at the break, so two
    // never exist at once. The title shows the growing build number. shutDown runs while the
    // object is still whole, ahead of its destructor.
    for (int build = 1;; ++build) {
        DemoApp app(driver, clock, build, pause, helpFile);
        std::uint16_t r = app.run();
        app.shutDown();
        if (r == cmQuit)
            break;
    }
    // Reached after the last application object is gone, as the break has already left its scope.
    doneHistory();
    return 0;
}

} // namespace fwdemo
