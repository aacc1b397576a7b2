// The view sink's services: beeps, the operation counter, Esc polling, posted commands,
// the run timer, and every service after the application destroyed its views.
#include "ui_fixture.h"

#include "services/operator_services.h"

#include <gtest/gtest.h>

namespace {

using namespace framework;
using ui_test::UiFixture;

TEST(ViewServices, BeepsGoToTheSpeakerWithoutRealTimePassing)
{
    // Each test builds its own fixture, so tones, clock readings and counter settings are not
    // carried over from a neighbouring test's fake devices.
    UiFixture f;
    beepOk();
    beepFail();
    EXPECT_EQ(f.speaker.tones, (std::vector<platform::FakeSpeaker::Tone>{{2500, 100}, {800, 400}}));
    // The clock still reads zero, so neither tone was waited out on it; the fake speaker only
    // noted them in order.
    EXPECT_EQ(f.h.clock.hundredths(), 0u);
}

TEST(ViewServices, OperationCounterWrapsToZeroAfterItsLargestValue)
{
    UiFixture f;
    // The start value lies one below the largest: 9,999,998 goes to 9,999,999, and the next
    // increment goes to 0 rather than to eight digits.
    opCountSet(9'999'998);
    opCountIncrement();
    EXPECT_EQ(opCountGet(), 9'999'999u);
    opCountIncrement();
    EXPECT_EQ(opCountGet(), 0u);
}

TEST(ViewServices, EscPressedTakesOneEvent)
{
    struct Case {
        const char* name;
        std::function<void(UiFixture&)> input;
        int answer;
        // Whether the input script is used up after one call. The x row shows that a key other
        // than Esc is taken too, and not left for a later reader.
        bool consumed;
    };
    const Case cases[] = {
        {"x pending", [](UiFixture& f) { f.h.term.text("x"); }, 0, true},
        {"Esc pending", [](UiFixture& f) { f.h.term.key(kbEsc); }, 1, true},
        {"nothing pending", [](UiFixture&) {}, 0, true},
    };
    for (const auto& c : cases) {
        UiFixture f;
        c.input(f);
        EXPECT_EQ(escPressed(), c.answer) << c.name;
        EXPECT_EQ(f.h.term.scriptDone(), c.consumed) << c.name;
    }
}

TEST(ViewServices, EscPressedWithoutADesktopAnswersZero)
{
    // No fixture here, so there is no application. The clock and speaker come first because locals
    // are destroyed in reverse order, which keeps them alive longer than the services built on
    // them.
    platform::FakeTickClock clock;
    platform::FakeSpeaker speaker;
    ui::ViewOperatorServices services(clock, speaker);
    EXPECT_EQ(escPressed(), 0);
}

TEST(ViewServices, APostedCommandReachesTheApplicationOnTheNextLoopTurn)
{
    UiFixture f;
    // Posted before the loop starts, so run() has to find it waiting; cmQuit is also what makes
    // run() return.
    postCommand(cmQuit);
    EXPECT_EQ(f.h.app->run(), cmQuit);
    EXPECT_EQ(f.h.app->commands.size(), 1u);
    EXPECT_EQ(f.h.app->commands[0].command, cmQuit);
}

TEST(RunTimer, LogsTheElapsedTimeFromTheMonotonicClock)
{
    UiFixture f;
    openRunViewer();
    f.h.clock.setWallSeconds(100000);
    startRunTimer();
    f.h.clock.advanceHundredths(150);
    // The wall clock jumps back by 50000 seconds during the run. A timer based on it would go
    // negative, while the monotonic clock gives the 150 hundredths.
    f.h.clock.setWallSeconds(50000);
    EXPECT_EQ(logRunTime(), 150);
    const auto& lines = f.services.runWindow()->viewer()->lines();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.line(0)->text, "00:00:01.50");
    EXPECT_EQ(lines.line(0)->kind, LogKind::Detail);
    // Logging does not restart the timer. The 150 already passed are subtracted, so the total
    // since the start is 360000 + 6000 + 100 + 1 = 366101: one hour, one minute, one second and
    // one hundredth.
    f.h.clock.advanceHundredths(360000 + 6000 + 100 + 1 - 150);
    EXPECT_EQ(logRunTime(), 366101);
    EXPECT_EQ(lines.line(1)->text, "01:01:01.01");
}

TEST(ViewServices, EveryServiceIsSafeAfterTheApplicationDestroyedItsViews)
{
    UiFixture f;
    f.insertedRunWindow();
    openWorkDialog("Work", 1);
    logPrintf(LogKind::Detail, "kept until the end");
    f.h.app->shutDown();
    // The fixture, and the services in it, live on after the application; the calls below
    // therefore run with their views gone.
    f.h.app.reset();
    EXPECT_FALSE(workDialogOpen());
    EXPECT_EQ(f.services.runWindow(), nullptr);
    EXPECT_EQ(logPrintf(LogKind::Detail, "dropped"), 0);
    logPrintfAt(0, LogKind::Detail, "dropped");
    flushRunLog();
    startRunTimer();
    EXPECT_EQ(logRunTime(), 0);
    workStep();
    workStepBy(3);
    workSetRange(10, 1, 1);
    workSetPos(4);
    finishWorkDialog();
    EXPECT_EQ(pollWorkDialog(), 0);
    // With no dialog to ask, the answer is 1, the same as for Cancel, whereas polling answers 0.
    EXPECT_EQ(offerNextWorkDialog(), 1);
    closeWorkDialog();
    EXPECT_EQ(escPressed(), 0);
    postCommand(cmQuit);
    EXPECT_EQ(confirmBox("gone"), 0);
    infoBox("%s", "gone");
    redrawDevView();
    setDevViewChecksum(1);
    statSetRate(5);
    redrawStatBox();
    // A work dialog can still be opened without a desktop. It counts as open and must be closed
    // like any other.
    openWorkDialog("No desktop", 1);
    EXPECT_TRUE(workDialogOpen());
    EXPECT_EQ(pollWorkDialog(), 0);
    closeWorkDialog();
}

TEST(ViewServices, ARunWindowNoDesktopTookIsReplacedCleanly)
{
    UiFixture f;
    openRunViewer();
    // The reference turns false once its view is destroyed, so the check below shows that the
    // second call freed the first window instead of leaking it.
    TViewRef<ui::TScrnWindow> first(f.services.runWindow());
    openRunViewer();
    EXPECT_FALSE(first);
    EXPECT_NE(f.services.runWindow(), nullptr);
}

} // namespace
