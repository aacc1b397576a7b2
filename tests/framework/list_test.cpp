#include "test_app.h"

#include "framework/collections/string_collection.h"
#include "framework/dialogs/dialog.h"
#include "framework/lists/list_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace framework {
namespace {

using test::Harness;

// A sorted list box that records what it is asked.
class Recording : public TSortedListBox {
public:
    using TSortedListBox::TSortedListBox;
    void focusItem(std::int32_t item) override
    {
        focusCalls.push_back(item);
        TSortedListBox::focusItem(item);
    }
    void selectItem(std::int32_t item) override { selected.push_back(item); }
    std::string getText(std::int32_t item, int maxLen) const override
    {
        ++textCalls;
        return TSortedListBox::getText(item, maxLen);
    }
    std::vector<std::int32_t> focusCalls;
    std::vector<std::int32_t> selected;
    mutable int textCalls = 0;
};

TCollection* names(std::vector<std::string> texts)
{
    // Appended in the given order: list order is not key order here.
    auto* c = new TCollection;
    for (auto& t : texts)
        c->insert(new TStringItem(std::move(t)));
    return c;
}

TCollection* numbered(int count)
{
    std::vector<std::string> texts;
    char name[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "N%03d", i);
        texts.emplace_back(name);
    }
    return names(std::move(texts));
}

struct ListFixture {
    Harness h;
    TDialog* dialog;
    Recording* list;

    explicit ListFixture(int columns = 5, TRect bounds = {2, 2, 52, 12})
    {
        dialog = new TDialog({0, 0, 60, 16}, "Lists");
        auto* bar = new TScrollBar({bounds.b.x, bounds.a.y, bounds.b.x + 1, bounds.b.y});
        dialog->insert(bar);
        list = new Recording(bounds, columns, bar);
        dialog->insert(list);
        h.desk()->insert(dialog);
        list->select();
    }
    void key(std::uint16_t code)
    {
        TEvent e = TEvent::key(code);
        list->handleEvent(e);
    }
    void text(std::string_view s)
    {
        for (char c : s)
            key(charKey(static_cast<std::uint8_t>(c)));
    }
    void press(TPoint local, std::uint8_t flags = 0)
    {
        TPoint g = list->makeGlobal(local);
        h.term.mouse(evMouseUp, g, 0);
        TEvent e = TEvent::mouseEvent(evMouseDown, g, mbLeftButton, flags);
        list->handleEvent(e);
    }
    std::string cell(TPoint local, std::size_t n)
    {
        h.flush();
        TPoint g = list->makeGlobal(local);
        return h.term.rowText(g.y).substr(static_cast<std::size_t>(g.x), n);
    }
};

TEST(ListColumns, FiveColumnsLayOutColumnMajor)
{
    ListFixture f;   // 50 x 10, five columns of 10 cells (9 and a divider)
    f.list->newList(numbered(200));
    EXPECT_EQ(f.cell({1, 0}, 4), "N000");
    EXPECT_EQ(f.cell({1, 9}, 4), "N009");
    EXPECT_EQ(f.cell({11, 0}, 4), "N010");
    EXPECT_EQ(f.cell({41, 9}, 4), "N049");
    EXPECT_EQ(f.cell({9, 0}, 1), "\xB3");
}

TEST(ListKeys, MoveByItemColumnAndPage)
{
    struct Case {
        std::vector<std::uint16_t> keys;
        std::int32_t focused;
        std::int32_t top;
    };
    const Case cases[] = {
        {{kbDown}, 1, 0},
        {{kbRight}, 10, 0},
        {{kbRight, kbLeft}, 0, 0},
        {{kbPgDn}, 50, 10},
        {{kbPgDn, kbPgUp}, 0, 0},
        {{kbCtrlPgDn}, 199, 150},
        {{kbCtrlPgDn, kbDown}, 199, 150},
        {{kbUp}, 0, 0},
        {{kbEnd}, 49, 0},
        {{kbRight, kbRight, kbRight, kbRight, kbRight}, 50, 10},
    };
    for (const Case& c : cases) {
        ListFixture f;
        f.list->newList(numbered(200));
        for (auto k : c.keys)
            f.key(k);
        EXPECT_EQ(f.list->focused, c.focused);
        EXPECT_EQ(f.list->topItem, c.top);
    }
}

TEST(ListFocus, EveryChangeGoesThroughFocusItem)
{
    ListFixture f;
    f.list->newList(numbered(200));
    f.key(kbDown);
    f.key(kbUp);
    f.key(kbUp);   // already at 0: no change
    f.press({12, 3});
    f.list->newList(numbered(3));
    EXPECT_EQ(f.list->focusCalls, (std::vector<std::int32_t>{0, 1, 0, 13, 0}));
}

TEST(ListFocus, DoubleClickSelects)
{
    ListFixture f;
    f.list->newList(numbered(200));
    f.press({1, 2});
    EXPECT_TRUE(f.list->selected.empty());
    f.press({1, 2}, meDoubleClick);
    EXPECT_EQ(f.list->selected, (std::vector<std::int32_t>{2}));
}

TEST(ListOwnership, NewListOverANonOwningCopyFreesNoItem)
{
    ListFixture f;
    auto owner = std::make_unique<TStringCollection>();
    for (const char* s : {"b", "a", "c"})
        owner->insert(std::string(s));
    f.list->newList(new TNSCollection(*owner));
    EXPECT_EQ(f.cell({1, 0}, 1), "a");
    f.list->newList(new TNSCollection(*owner));
    f.list->newList(nullptr);
    EXPECT_EQ(itemText(owner->at(2)), "c");
    // The owner rebuilt: the list never looks at its old copy again.
    owner = std::make_unique<TStringCollection>();
    f.h.desk()->drawView();
}

TEST(ListEmpty, DrawsEmptyAndAsksNothing)
{
    ListFixture f;
    f.list->newList(names({}));
    for (auto k : {kbDown, kbPgDn, kbCtrlPgDn, kbEnd, kbSpace, kbRight})
        f.key(k);
    f.text("a");
    f.press({1, 0}, meDoubleClick);
    EXPECT_EQ(f.cell({1, 0}, 7), "<empty>");
    EXPECT_EQ(f.list->focused, -1);
    EXPECT_TRUE(f.list->focusCalls.empty());
    EXPECT_TRUE(f.list->selected.empty());
    EXPECT_EQ(f.list->textCalls, 0);
}

TEST(ListTypeAhead, FirstPrefixMatchInListOrder)
{
    struct Step {
        const char* typed;   // "\b" is Backspace
        std::int32_t focused;
        const char* prefix;
    };
    const Step steps[] = {
        {"at2", 2, "at2"},
        {"\b", 1, "at"},
        {"x", 1, "at"},
        {"\b\b", 0, ""},
        {"n", 3, "n"},
    };
    ListFixture f(1, {2, 2, 30, 12});
    f.list->newList(names({"AMD", "atmel", "AT27C256R", "NATIONAL"}));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        for (const char* p = s.typed; *p != 0; ++p)
            f.key(*p == '\b' ? kbBack : charKey(static_cast<std::uint8_t>(*p)));
        EXPECT_EQ(f.list->focused, s.focused);
        EXPECT_EQ(f.list->searchPrefix(), s.prefix);
    }
    f.key(kbDown);
    EXPECT_EQ(f.list->searchPrefix(), "");
}

TEST(CollectionIndex, OutsideTheItemsStopsTheProgram)
{
    TStringCollection c;
    c.insert(std::string("a"));
    EXPECT_EXIT(c.at(1), testing::ExitedWithCode(3), "index 1 outside 0..0");
    EXPECT_EXIT(c.at(-1), testing::ExitedWithCode(3), "outside");
}

TEST(StringCollection, SortedWithoutRegardToCase)
{
    TStringCollection c;
    for (const char* s : {"beta", "Alpha", "gamma", "ALPHA"})
        c.insert(std::string(s));
    std::vector<std::string> got;
    for (std::int32_t i = 0; i < c.count(); ++i)
        got.emplace_back(itemText(c.at(i)));
    EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
}

} // namespace
} // namespace framework
