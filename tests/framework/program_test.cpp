#include "test_app.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/std_texts.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using test::Harness;
using Seen = test::RecordingApp::Seen;

TEST(Program, FactoriesPlaceTheirViews)
{
    Harness h;
    EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 24, 80, 25));
    EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 80, 24));
    h.flush();
    EXPECT_EQ(h.term.rowText(24).substr(0, 10), " F1 Help  ");
}

TEST(Program, RunAnswersTheEndingCommand)
{
    Harness h;
    h.term.key(kbF1).call([&] { h.app->putEvent(TEvent::command(cmQuit)); });
    EXPECT_EQ(h.app->run(), cmQuit);
    EXPECT_EQ(h.app->commands, (std::vector<Seen>{{cmHelp, 0}, {cmQuit, 0}}));
}

TEST(Program, PutBacksComeOutInOrderBeforeNewInput)
{
    Harness h;
    h.term.key(0x1E61);
    h.app->putEvent(TEvent::command(301));
    h.app->putEvent(TEvent::command(302));
    h.app->putEvent(TEvent::command(303));
    std::vector<std::uint16_t> got;
    for (int i = 0; i < 4; ++i) {
        TEvent e;
        h.app->getEvent(e);
        got.push_back(e.what == evCommand ? e.message.command : e.keyDown.keyCode);
    }
    EXPECT_EQ(got, (std::vector<std::uint16_t>{301, 302, 303, 0x1E61}));
}

TEST(Program, ScriptedRawBytesAndClockStepsGoThroughTheDecoder)
{
    Harness h;
    h.term.raw("\x1bx").raw("\x1b").raw("\x1b[<0;5;6M").advance(8).raw("\x1b[<0;5;6m");
    std::vector<TEvent> got;
    for (int i = 0; i < 5; ++i) {
        TEvent e;
        h.app->getEvent(e);
        got.push_back(e);
    }
    EXPECT_EQ(got[0].keyDown.keyCode, 0x2D00);
    EXPECT_EQ(got[1].keyDown.keyCode, kbEsc);
    EXPECT_EQ(got[2].what, evMouseDown);
    EXPECT_EQ(got[2].mouse.where, (TPoint{4, 5}));
    EXPECT_EQ(got[3].what, evMouseAuto) << "a held button repeats once the clock moved on";
    EXPECT_EQ(got[4].what, evMouseUp);
}

TEST(Program, HelpKeyAndButtonCommandsReachTheFetch)
{
    Harness h;
    auto* d = new TDialog({10, 5, 50, 15}, "Help");
    d->helpCtx = 39;
    d->insert(new TButton({2, 6, 12, 8}, "~H~elp", cmHelp, bfNormal));
    d->insert(new TButton({14, 6, 24, 8}, texts::kCancel, cmCancel, bfNormal));
    d->selectNext(false);
    h.term.key(kbF1).key(kbEnter).key(kbEsc);
    EXPECT_EQ(h.desk()->execView(d), cmCancel);
    EXPECT_EQ(h.app->commands, (std::vector<Seen>{{cmHelp, 39}, {cmHelp, 39}, {cmCancel, 39}}));
    TObject::destroy(d);
}

// A dialog whose OK opens a second dialog, each returning its own command.
class Outer : public TDialog {
public:
    Outer() : TDialog({5, 3, 60, 18}, "Outer") { insert(new TButton({2, 8, 12, 10}, "~I~nner", 400, bfDefault)); }
    void handleEvent(TEvent& e) override
    {
        TDialog::handleEvent(e);
        if (e.what == evCommand && e.message.command == 400) {
            auto* inner = new TDialog({10, 5, 40, 12}, "Inner");
            inner->insert(new TButton({2, 3, 12, 5}, texts::kYes, cmYes, bfDefault));
            innerResult = owner->execView(inner);
            TObject::destroy(inner);
            clearEvent(e);
        }
    }
    std::uint16_t innerResult = 0;
};

TEST(Program, NestedExecViewReturnsEachCommandToItsCaller)
{
    Harness h;
    auto* outer = new Outer;
    h.term.key(kbEnter).call([&] { EXPECT_NE(h.term.find("Inner").y, -1); }).key(kbEnter).key(kbEsc);
    EXPECT_EQ(h.desk()->execView(outer), cmCancel);
    EXPECT_EQ(outer->innerResult, cmYes);
    EXPECT_EQ(h.desk()->current, nullptr) << "the outer dialog was inserted by its run and is out again";
    TObject::destroy(outer);
}

// A dialog only marked modal and inserted into the desktop, with one default button.
TDialog* markedModal(Harness& h, const char* button, std::uint16_t command)
{
    auto* d = new TDialog({10, 5, 50, 12}, "Work");
    d->insert(new TButton({15, 4, 25, 6}, button, command, bfDefault));
    d->setState(sfModal, true);
    h.desk()->insert(d);
    return d;
}

TEST(Program, MarkedModalDialogHandlesOneEventPerPoll)
{
    Harness h;
    TDialog* d = markedModal(h, texts::kCancel, cmCancel);
    h.term.text("ab").key(kbEsc);
    EXPECT_EQ(d->pollModal(), 0) << "a";
    EXPECT_EQ(d->pollModal(), 0) << "b";
    EXPECT_EQ(d->pollModal(), 0) << "Esc is put back as Cancel";
    EXPECT_EQ(d->pollModal(), cmCancel);
    EXPECT_EQ(d->pollModal(), cmCancel) << "nothing pending: no wait, the record stays";
    EXPECT_TRUE(h.term.scriptDone());
    EXPECT_EQ(h.app->commands, (std::vector<Seen>{{cmCancel, 0}}));
    TObject::destroy(d);
}

TEST(Program, MarkedModalDialogRunModallyStaysMarked)
{
    Harness h;
    TDialog* d = markedModal(h, texts::kOK, cmOK);
    h.term.key(kbEnter).key(kbEsc);
    EXPECT_EQ(h.desk()->execView(d), cmOK);
    EXPECT_TRUE(d->getState(sfModal));
    EXPECT_EQ(d->owner, h.desk());
    EXPECT_EQ(d->pollModal(), 0) << "Esc, put back as Cancel";
    EXPECT_EQ(d->pollModal(), cmCancel);
    TObject::destroy(d);
}

// Drawing with no fetch in between still reaches the terminal once a clock tick.
TEST(Program, OperationThatOnlyDrawsIsSeen)
{
    Harness h;
    auto* w = new TWindow({0, 0, 40, 8}, "Progress", 1);
    auto* text = new TStaticText({2, 2, 30, 3}, "");
    w->insert(text);
    h.desk()->insert(w);
    h.flush();
    int before = h.term.flushes();
    for (int i = 0; i < 10; ++i) {
        h.clock.advance(1);
        text->drawView();
    }
    EXPECT_EQ(h.term.flushes() - before, 10);
    for (int i = 0; i < 10; ++i)
        text->drawView();
    EXPECT_EQ(h.term.flushes() - before, 10) << "at most once a tick";
}

TEST(Program, ApplicationPointerLivesWithTheObject)
{
    EXPECT_EQ(TProgram::application, nullptr);
    {
        Harness h;
        EXPECT_EQ(TProgram::application, h.app.get());
    }
    EXPECT_EQ(TProgram::application, nullptr);
    Harness again;
    EXPECT_EQ(TProgram::application, again.app.get());
}

TEST(Program, FocusChangeBroadcastsReleaseThenReceive)
{
    struct Listener : TView {
        Listener() : TView({0, 0, 1, 1}) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override
        {
            if (e.what == evBroadcast)
                seen.push_back({e.message.command, e.message.infoPtr});
        }
        std::vector<std::pair<std::uint16_t, void*>> seen;
    };
    Harness h;
    TDialog d({0, 0, 40, 10}, "Focus");
    auto* l = new Listener;
    auto* a = new TButton({2, 2, 12, 4}, "~A~", 300, bfNormal);
    auto* b = new TButton({14, 2, 24, 4}, "~B~", 301, bfNormal);
    d.insert(l);
    d.insert(a);
    d.insert(b);
    d.setState(sfFocused, true);
    l->seen.clear();
    a->select();
    ASSERT_EQ(l->seen.size(), 2u);
    EXPECT_EQ(l->seen[0], (std::pair<std::uint16_t, void*>{cmReleasedFocus, b}));
    EXPECT_EQ(l->seen[1], (std::pair<std::uint16_t, void*>{cmReceivedFocus, a}));
}

} // namespace
} // namespace framework
