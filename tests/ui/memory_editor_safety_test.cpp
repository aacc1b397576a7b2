// Seeded random keys and presses over buffers of 1, 100, 208, 209 and 65536 bytes: the editor
// stays inside its page and the buffer (the sanitizer tree checks every access), and in the
// text pane it follows a model of the page rules step by step, the scroll bar included.
#include "mem_edit_fixture.h"

#include <algorithm>
#include <random>

namespace {

using namespace framework;
using namespace memedit_test;

constexpr std::int32_t kSizes[] = {1, 100, 208, 209, 65536};

// The page rules as the editor's description gives them, for the text pane.
struct PageModel {
    static constexpr int kPage = 208, kLine = 16;
    Bytes buffer;
    std::int64_t size, lastTop, top;
    int cursor = 0;
    int bar;
    Bytes page = Bytes(kPage, 0), undoCopy = Bytes(kPage, 0);
    int loaded = 0;
    bool dirty = false;

    PageModel(const Bytes& data, std::int64_t openTop)
        : buffer(data), size(static_cast<std::int64_t>(data.size())), lastTop(size - size % kLine + kLine - kPage), top(openTop)
    {
        bar = barValueOf(top);
        load();
    }
    void load()
    {
        loaded = static_cast<int>(std::clamp<std::int64_t>(size - top, 0, kPage));
        std::copy_n(buffer.begin() + top, loaded, page.begin());
        undoCopy = page;
        dirty = false;
    }
    void flush()
    {
        if (dirty)
            std::copy_n(page.begin(), loaded, buffer.begin() + top);
        undoCopy = page;
        dirty = false;
    }
    void setTop(std::int64_t a)
    {
        a = std::max<std::int64_t>(a, 0);
        if (a >= size)
            return;
        flush();
        top = a;
        load();
    }
    // After every key or press the pane took: the bar takes the page start within its range
    // and, when that changed its value, moves the page there.
    int barValueOf(std::int64_t value) const
    {
        return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::max<std::int64_t>(lastTop, 0)));
    }
    void barFollows()
    {
        const int v = barValueOf(top);
        if (v != bar) {
            bar = v;
            setTop(v);
        }
    }
    void up() { cursor < kLine ? setTop(top - kLine) : void(cursor -= kLine); }
    void down() { cursor >= kPage - kLine ? setTop(top + kLine) : void(cursor += kLine); }
    void key(std::uint16_t k)
    {
        switch (k) {
        case kbUp: up(); break;
        case kbDown: down(); break;
        case kbLeft:
        case kbBack:
            if (cursor % kLine == 0) {
                cursor += kLine - 1;
                up();
            } else
                --cursor;
            break;
        case kbRight:
            if (cursor % kLine == kLine - 1) {
                cursor -= kLine - 1;
                down();
            } else
                ++cursor;
            break;
        case kbHome: cursor -= cursor % kLine; break;
        case kbEnd: cursor += kLine - 1 - cursor % kLine; break;
        case kbPgUp: setTop(top - kPage); break;
        case kbPgDn: setTop(top + kPage); break;
        case kbCtrlPgUp: setTop(0); break;
        case kbCtrlPgDn: setTop(lastTop); break;
        default: {
            if (cursor < loaded) {
                page[static_cast<std::size_t>(cursor)] = static_cast<std::uint8_t>(k & 0xFF);
                dirty = true;
            }
            barFollows();
            key(kbRight);
        }
        }
        barFollows();
    }
    void undo()
    {
        if (dirty) {
            page = undoCopy;
            dirty = false;
        }
        barFollows();
    }
};

TEST(MemoryEditor, RandomTextPaneInputFollowsThePageRules)
{
    const std::uint16_t keys[] = {kbUp, kbDown, kbLeft, kbRight, kbHome, kbEnd, kbPgUp, kbPgDn, kbCtrlPgUp, kbCtrlPgDn, kbBack};
    for (const std::int32_t size : kSizes) {
        std::mt19937 rng(static_cast<unsigned>(size) * 7919u);
        Bytes data(static_cast<std::size_t>(size));
        for (auto& b : data)
            b = static_cast<std::uint8_t>(rng());
        const auto openTop = static_cast<std::uint32_t>(rng() % static_cast<unsigned>(size));
        Editor e(size, data);
        e.top = openTop;
        PageModel m(data, openTop);
        e.key(altCode('t'));
        for (int step = 0; step < 400; ++step) {
            const unsigned kind = rng() % 10;
            std::string what;
            if (kind < 6) {
                const std::uint16_t k = keys[rng() % std::size(keys)];
                e.key(k);
                what = "key " + std::to_string(k);
                e.check([&m, k] { m.key(k); });
            } else if (kind < 8) {
                const auto c = static_cast<char>(32 + rng() % 96);
                e.text(std::string(1, c));
                what = std::string("char ") + c;
                e.check([&m, c] { m.key(static_cast<std::uint16_t>(static_cast<std::uint8_t>(c))); });
            } else if (kind < 9) {
                const int x = static_cast<int>(rng() % 16), y = static_cast<int>(rng() % 13);
                e.click(kTextX + x, kPaneY + y);
                what = "press " + std::to_string(x) + "," + std::to_string(y);
                e.check([&m, x, y] {
                    m.cursor = x + 16 * y;
                    m.barFollows();
                });
            } else {
                e.key(altCode('u'));
                what = "undo";
                e.check([&m] { m.undo(); });
            }
            e.check([&e, &m, size, step, what] {
                const ui::TMemEditData& d = Editor::model();
                const std::string at = std::to_string(size) + " step " + std::to_string(step) + " " + what;
                ASSERT_EQ(d.top(), m.top) << at;
                ASSERT_EQ(d.cursor, m.cursor) << at;
                ASSERT_EQ(d.loaded, m.loaded) << at;
                ASSERT_EQ(d.dirty, m.dirty) << at;
                ASSERT_TRUE(std::equal(m.page.begin(), m.page.begin() + m.loaded, d.page.begin())) << at;
                ASSERT_EQ(e.cursor(), (TPoint{kTextX + m.cursor % 16, kPaneY + m.cursor / 16})) << at;
            });
        }
        e.runToEsc();
        m.flush();
        EXPECT_EQ(contents(e.buffer), m.buffer) << size;
        EXPECT_EQ(e.top, static_cast<std::uint32_t>(m.top)) << size;
    }
}

TEST(MemoryEditor, RandomInputInEveryPaneStaysInsideThePageAndTheBuffer)
{
    const std::uint16_t keys[] = {kbUp,       kbDown, kbLeft,      kbRight, kbHome,        kbEnd,        kbPgUp,
                                  kbPgDn,     kbCtrlPgUp, kbCtrlPgDn, kbBack, kbTab, kbShiftTab, kbCtrlD,
                                  altCode('u'), altCode('r'), altCode('a'), altCode('h'), altCode('t'), kbDel, kbIns};
    const std::string typed = "0123456789abeRU#~ ";
    for (const std::int32_t size : kSizes) {
        std::mt19937 rng(static_cast<unsigned>(size) + 17u);
        Editor e(size);
        e.top = rng() % static_cast<unsigned>(size + 300);
        for (int step = 0; step < 600; ++step) {
            const unsigned kind = rng() % 8;
            if (kind < 4)
                e.key(keys[rng() % std::size(keys)]);
            else if (kind < 6)
                e.text(std::string(1, typed[rng() % typed.size()]));
            else if (kind < 7)
                e.click(2 + static_cast<int>(rng() % 72), kPaneY + static_cast<int>(rng() % 13));
            else
                e.click(75, 1 + static_cast<int>(rng() % 18));
            e.check([&e, size, step] {
                const ui::TMemEditData& d = Editor::model();
                const std::string at = std::to_string(size) + " step " + std::to_string(step);
                ASSERT_GE(d.cursor, 0) << at;
                ASSERT_LT(d.cursor, 208) << at;
                ASSERT_GE(d.top(), 0) << at;
                ASSERT_LT(d.top(), size) << at;
                ASSERT_EQ(d.loaded, std::min(208, size - d.top())) << at;
                const TPoint c = e.cursor();
                ASSERT_GE(c.y, kPaneY) << at;
                ASSERT_LT(c.y, kPaneY + 13) << at;
            });
        }
        e.runToEsc();
        EXPECT_EQ(e.buffer.size(), size);
    }
}

} // namespace
