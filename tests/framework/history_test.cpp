#include "test_app.h"

#include "framework/dialogs/dialog.h"
#include "framework/history/history.h"
#include "framework/history/history_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

using test::Harness;

struct HistoryScope {
    HistoryScope() { initHistory(); }
    ~HistoryScope() { doneHistory(); }
};

std::vector<std::string> entries(std::uint16_t id)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < historyCount(id); ++i)
        out.push_back(historyStr(id, i));
    return out;
}

TEST(HistoryStore, MostRecentFirstWithoutDuplicatesOrEmptyTexts)
{
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"most recent first", {"a", "b", "c"}, {"c", "b", "a"}},
        {"an equal entry moves to the front", {"a", "b", "a"}, {"a", "b"}},
        {"empty texts are not kept", {"a", "", "b"}, {"b", "a"}},
        {"over-long texts are not kept", {"a", std::string(256, 'x'), std::string(255, 'y')}, {std::string(255, 'y'), "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryScope scope;
        for (const auto& t : c.added)
            historyAdd(4, t);
        EXPECT_EQ(entries(4), c.kept);
        EXPECT_EQ(historyCount(5), 0);
    }
}

TEST(HistoryStore, TheTwentyFirstEntryDropsTheOldest)
{
    HistoryScope scope;
    for (int i = 1; i <= 21; ++i)
        historyAdd(1005, std::to_string(i));
    auto got = entries(1005);
    ASSERT_EQ(got.size(), 20u);
    EXPECT_EQ(got.front(), "21");
    EXPECT_EQ(got.back(), "2");
    EXPECT_EQ(historyStr(1005, 20), "");
    EXPECT_EQ(historyStr(1005, -1), "");
}

TEST(HistoryStore, NothingIsKeptOutsideItsLifetime)
{
    historyAdd(1, "before");
    EXPECT_EQ(historyCount(1), 0);
    {
        HistoryScope scope;
        historyAdd(1, "during");
        EXPECT_EQ(historyCount(1), 1);
    }
    EXPECT_EQ(historyCount(1), 0);
}

struct LineFixture {
    HistoryScope scope;
    Harness h;
    TDialog* dialog;
    TInputLine* line;
    THistory* icon;
    LineFixture()
    {
        dialog = new TDialog({0, 0, 40, 14}, "H");
        line = new TInputLine({3, 3, 20, 4}, 40);
        dialog->insert(line);
        icon = new THistory({20, 3, 23, 4}, line, 4);
        dialog->insert(icon);
        h.desk()->insert(dialog);
        line->select();
    }
};

TEST(HistoryLine, RecordBroadcastKeepsTheLinkedLine)
{
    LineFixture f;
    f.line->setText("first");
    message(f.dialog, evBroadcast, cmRecordHistory, nullptr);
    f.line->setText("second");
    message(f.dialog, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_EQ(entries(4), (std::vector<std::string>{"second", "first"}));
}

TEST(HistoryLine, TheListWindowPicksIntoTheLine)
{
    struct Case {
        const char* name;
        std::function<void(LineFixture&)> open;
        std::function<void(MemoryDriver&)> pick;
        const char* text;
    };
    const Case cases[] = {
        {"Down in the line, Down, Enter", [](LineFixture& f) { TEvent e = TEvent::key(kbDown); f.dialog->handleEvent(e); },
         [](MemoryDriver& t) { t.key(kbDown).key(kbEnter); }, "older"},
        {"click on the icon, Enter", [](LineFixture& f) { TEvent e = TEvent::mouseEvent(evMouseDown, f.icon->makeGlobal({1, 0}), mbLeftButton); f.dialog->handleEvent(e); },
         [](MemoryDriver& t) { t.key(kbEnter); }, "newer"},
        {"double click on an entry", [](LineFixture& f) { f.icon->openList(); },
         [](MemoryDriver& t) { t.mouse(evMouseDown, {3, 5}, mbLeftButton, meDoubleClick).mouse(evMouseUp, {3, 5}, 0); }, "older"},
        {"Esc keeps the line", [](LineFixture& f) { f.icon->openList(); }, [](MemoryDriver& t) { t.key(kbEsc); }, "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineFixture f;
        historyAdd(4, "older");
        historyAdd(4, "newer");
        f.line->setText("typed");
        c.pick(f.h.term);
        c.open(f);
        EXPECT_EQ(f.line->text(), c.text);
        EXPECT_TRUE(f.h.term.scriptDone());
    }
}

} // namespace
} // namespace framework
