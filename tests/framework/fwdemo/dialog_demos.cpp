/*
 * Runs the file, directory, list and help dialogs on TProgram::deskTop, so an application must
 * exist before a run function is called. The dialog functions follow one pattern: build, execView,
 * read the result, then destroy. Their text answers go to the caller: DemoApp makes them a title
 * note, while runDialogMode, which sets up a small application of its own, puts them in a window.
 */
#include "dialog_demos.h"

#include "framework/app/program.h"
#include "framework/collections/string_collection.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/events/key_codes.h"
#include "framework/filedlg/chdir_dialog.h"
#include "framework/filedlg/file_dialog.h"
#include "framework/filedlg/paths.h"
#include "framework/help/help_window.h"
#include "framework/history/history_store.h"
#include "framework/lists/list_box.h"
#include "framework/menus/status_line.h"
#include "framework/text/cp437_text.h"
#include "framework/views/frame.h"
#include "framework/views/std_texts.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fwdemo {

using namespace framework;

namespace {

constexpr std::uint16_t cmViewText = 315;

// A file dialog with the extra button a subclass may add at (35,9)-(46,11).
class ViewFileDialog : public TFileDialog {
public:
    ViewFileDialog(const std::string& wildcard, std::uint16_t aOptions) : TFileDialog(wildcard, "Open a File", "~N~ame", aOptions, 1)
    {
        insert(new TButton({35, 9, 46, 11}, "~V~iew", cmViewText, bfNormal));
        // Moves the focus to the name line after the extra button has been added.
        fileName()->select();
    }
    void handleEvent(TEvent& e) override
    {
        // Handled before the base class and cleared, so the base sees an empty event and the
        // dialog stays open. The name goes through utf8ToCp437 because titles are drawn in code
        // page 437.
        if (e.what == evCommand && e.message.command == cmViewText) {
            title = "View " + utf8ToCp437(getFileName());
            if (frame != nullptr)
                frame->drawView();
            clearEvent(e);
        }
        TFileDialog::handleEvent(e);
    }
};

} // namespace

// Splits at commas with no trimming, so " ok" with a space is ignored like an unknown word.
// "ok,view" gives fdOKButton and sets viewButton. "view" alone or an empty string leaves no option
// bit, and fdOpenButton is used.
std::uint16_t fileOptions(const std::string& words, bool& viewButton)
{
    std::uint16_t options = 0;
    viewButton = false;
    std::istringstream in(words);
    for (std::string w; std::getline(in, w, ',');) {
        if (w == "ok")
            options |= fdOKButton;
        else if (w == "open")
            options |= fdOpenButton;
        else if (w == "view")
            viewButton = true;
    }
    return options != 0 ? options : fdOpenButton;
}

std::string runFileDialog(const std::string& wildcard, std::uint16_t options, bool viewButton)
{
    TFileDialog* d = viewButton ? new ViewFileDialog(wildcard, options) : new TFileDialog(wildcard, "Open a File", "~N~ame", options, 1);
    std::uint16_t r = TProgram::deskTop->execView(d);
    // The name and directory live in the dialog, so the answer is put together before destroy.
    std::string shown = r == cmOK ? "file " + d->getFileName() + " in " + d->directory() : "cancelled";
    TObject::destroy(d);
    return shown;
}

std::string runChDir()
{
    auto* d = new TChDirDialog(1005);
    // The result of execView is not needed: the answer is the directory in force afterwards,
    // whether it was changed or not.
    TProgram::deskTop->execView(d);
    TObject::destroy(d);
    return "cwd " + currentDirectory();
}

std::string runLists()
{
    auto* d = new TDialog({0, 0, 76, 18}, "Lists");
    d->options |= ofCentered;
    // The bar is created ahead of its list because the list's constructor takes it. The same order
    // holds for the second pair.
    auto* bar1 = new TScrollBar({20, 3, 21, 15});
    d->insert(bar1);
    auto* vendors = new TSortedListBox({3, 3, 20, 15}, 1, bar1);
    d->insert(vendors);
    d->insert(new TLabel({2, 2, 12, 3}, "~V~endors", vendors));
    auto* bar2 = new TScrollBar({23, 15, 73, 16});
    d->insert(bar2);
    auto* parts = new TListBox({23, 3, 73, 15}, 5, bar2);
    d->insert(parts);
    d->insert(new TLabel({22, 2, 30, 3}, "~P~arts", parts));
    d->insert(new TButton({32, 16, 42, 18}, texts::kOK, cmOK, bfDefault));
    auto* v = new TCollection;
    for (const char* name : {"AMD", "atmel", "AT27C256R", "NATIONAL", "Intel", "microchip", "SST", "Winbond"})
        v->insert(new TStringItem(name));
    vendors->newList(v);
    auto* p = new TCollection;
    char name[16];
    for (int i = 0; i < 200; ++i) {
        // Gives P000 to P199, enough items to scroll the five columns of 12 rows, which hold 60 at
        // a time.
        std::snprintf(name, sizeof name, "P%03d", i);
        p->insert(new TStringItem(name));
    }
    parts->newList(p);
    d->selectNext(false);
    TProgram::deskTop->execView(d);
    // Reports the focused items however the dialog was closed, and must do so before the lists are
    // destroyed.
    std::string shown = "vendor " + vendors->getText(vendors->focused, 40) + " part " + parts->getText(parts->focused, 40);
    TObject::destroy(d);
    return shown;
}

bool runHelp(const std::string& file, std::uint16_t context)
{
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in)
        return false;
    // help is a local that the window points to, so the window is run and destroyed within its
    // lifetime.
    THelpFile help(std::move(in));
    if (TView* w = TProgram::application->validView(new THelpWindow(&help, context))) {
        TProgram::deskTop->execView(w);
        TObject::destroy(w);
    }
    // True tells just that the file could be opened. A damaged file makes validView answer null,
    // no window appears, and the result is still true.
    return true;
}

int runDialogMode(NcursesDriver& driver, platform::TickClock& clock, const std::function<std::string()>& first)
{
    TProgInit init;
    init.createStatusLine = [](TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, {{0, 0xFFFF, {{"~Alt-X~ Exit", 0x2D00, cmQuit}}}});
    };
    init.createDeskTop = [](TRect r) {
        r.b.y -= 1;
        return new TDeskTop(r);
    };
    initHistory();
    int rc = 0;
    {
        TApplication app(driver, clock, init);
        // Runs before app.run(): the dialog has its own modal loop, and the main loop starts once
        // the result window is up.
        std::string shown = first();
        auto* w = new TWindow({0, 0, 80, 6}, "Result", 1);
        w->insert(new TStaticText({1, 1, 79, 5}, utf8ToCp437(shown)));
        TProgram::deskTop->insert(w);
        rc = app.run() == cmQuit ? 0 : 1;
        app.shutDown();
    }
    doneHistory();
    return rc;
}

} // namespace fwdemo
