// The run-time window: splitting, the bound, the screenful signal, colours, drawing of
// long lines, writing at an index.
#include "ui_fixture.h"

#include "framework/views/palette.h"
#include "services/operator_services.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace framework;
using ui_test::UiFixture;

std::vector<std::string> texts(const ui::TScrnWindow* w)
{
    std::vector<std::string> out;
    const auto& lines = w->viewer()->lines();
    for (std::int32_t i = 0; i < lines.count(); ++i)
        out.push_back(lines.line(i)->text);
    return out;
}

TEST(RunLog, LineEndsSplitAndEmptyPiecesAreDropped)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A\r\nB", {"A", "B"}}, {"", {}}, {"\n", {}}, {"\r\r\nC\n\n", {"C"}}, {"one", {"one"}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        openRunViewer();
        logPrintf(LogKind::Detail, "%s", c.text);
        EXPECT_EQ(texts(f.services.runWindow()), c.lines) << c.text;
    }
}

TEST(RunLog, ALineBeforeTheViewerIsDroppedOneAfterItShowsOnceInserted)
{
    UiFixture f;
    EXPECT_EQ(logPrintf(LogKind::Detail, "before"), 0);
    openRunViewer();
    logPrintf(LogKind::Step, "after");
    EXPECT_EQ(f.h.term.find("after"), TPoint(-1, -1));
    f.desk()->insert(f.services.runWindow());
    f.h.flush();
    EXPECT_EQ(f.h.term.find("after"), TPoint(1, 2));
    EXPECT_EQ(f.h.term.find("before"), TPoint(-1, -1));
}

TEST(RunLog, ScreenfulAnswerComesOnEveryTwelfthCall)
{
    UiFixture f;
    openRunViewer();
    std::vector<int> ones;
    for (int call = 1; call <= 36; ++call)
        if (logPrintf(LogKind::Detail, call % 2 ? "%d" : "%d\nsecond line", call) == 1)
            ones.push_back(call);
    EXPECT_EQ(ones, (std::vector<int>{12, 24, 36}));
}

TEST(RunLog, WritingAtAnIndexPadsOrReplaces)
{
    struct Case {
        std::int32_t index;
        const char* text;
        std::vector<std::string> lines;
        std::vector<LogKind> kinds;
    };
    constexpr LogKind D = LogKind::Detail, S = LogKind::Step, E = LogKind::Error;
    const Case cases[] = {
        {4, "x\ny", {"a", "b", "", "", "x", "y"}, {S, S, D, D, E, E}},
        {0, "x", {"x", "b"}, {E, S}},
        {1, "x\ny", {"a", "x", "y"}, {S, E, E}},
        {2, "x", {"a", "b", "x"}, {S, S, E}},
        {-1, "x", {"a", "b"}, {S, S}},
        {151, "x", {"a", "b"}, {S, S}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        openRunViewer();
        logPrintf(LogKind::Step, "a\nb");
        logPrintfAt(c.index, LogKind::Error, "%s", c.text);
        ui::TScrnWindow* w = f.services.runWindow();
        EXPECT_EQ(texts(w), c.lines) << c.index;
        std::vector<LogKind> kinds;
        for (std::int32_t i = 0; i < w->viewer()->lines().count(); ++i)
            kinds.push_back(w->viewer()->lines().line(i)->kind);
        EXPECT_EQ(kinds, c.kinds) << c.index;
    }
}

TEST(RunLog, KindsDrawInFourColoursTheFifthInTheErrorColour)
{
    UiFixture f;
    f.insertedRunWindow();
    for (LogKind kind : {LogKind::Detail, LogKind::Step, LogKind::Error, LogKind::Notice})
        logPrintf(kind, "kind %u", static_cast<unsigned>(kind));
    f.h.flush();
    std::set<std::uint8_t> attrs;
    for (int row = 2; row <= 5; ++row)
        attrs.insert(f.h.term.attrAt(1, row));
    EXPECT_EQ(attrs.size(), 4u);
    EXPECT_EQ(f.h.term.attrAt(1, 5), kErrorAttr);
    EXPECT_EQ(f.h.term.attrAt(20, 5), f.h.term.attrAt(20, 2)) << "the rest of a row is blank in kind 1";
}

TEST(RunLog, ALongLineScrolledRightDrawsOnlyInsideTheViewer)
{
    UiFixture f;
    ui::TScrnWindow* w = f.insertedRunWindow();
    std::string line(590, 'a');
    line += "0123456789";
    logPrintf(LogKind::Detail, "%s", line.c_str());
    logPrintf(LogKind::Detail, "short");
    f.h.flush();
    const std::string rightEdge = std::string(1, f.h.term.charAt(79, 2));
    EXPECT_EQ(w->viewer()->limit.x, 600) << "the longest piece sets the limit";
    w->viewer()->scrollTo(600 - 78, 0);
    f.h.flush();
    EXPECT_EQ(f.h.term.rowText(2).substr(1, 78), std::string(68, 'a') + "0123456789");
    EXPECT_EQ(f.h.term.rowText(3).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(std::string(1, f.h.term.charAt(79, 2)), rightEdge);
}

TEST(RunLog, TheLongestPieceOfACallSetsTheHorizontalLimit)
{
    UiFixture f;
    openRunViewer();
    logPrintf(LogKind::Detail, "ab\n%s", std::string(120, 'x').c_str());
    EXPECT_EQ(f.services.runWindow()->viewer()->limit.x, 120);
}

TEST(RunLog, EscInTheWindowComesBackAsCancel)
{
    UiFixture f;
    ui::TScrnWindow* w = f.insertedRunWindow();
    TEvent e = TEvent::key(kbEsc);
    w->handleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    TEvent next;
    TProgram::application->pollEvent(next);
    EXPECT_EQ(next.what, evCommand);
    EXPECT_EQ(next.message.command, cmCancel);
}

} // namespace
