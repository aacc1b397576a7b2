// The heap and clock views on fakes: the texts, and a draw only when the text changes.
#include "ui_fixture.h"

#include "platform/free_memory.h"
#include "ui/indicators/clock_view.h"
#include "ui/indicators/heap_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace framework;

template <class View>
struct Counting : View {
    using View::View;
    void draw() override
    {
        ++draws;
        View::draw();
    }
    int draws = 0;
};

TEST(HeapAndClockViews, HeapTotalsAndTexts)
{
    struct Case {
        platform::FreeMemory memory;
        std::int64_t total;
        const char* text;
    };
    using platform::HeapState;
    const Case cases[] = {
        {{34'359'738'368ULL, HeapState::InOrder}, 34'359'738'368LL, " 34359738368"},
        {{999'999'999'999ULL, HeapState::InOrder}, 999'999'999'999LL, "999999999999"},
        {{10'000'000'000'000ULL, HeapState::InOrder}, 10'000'000'000'000LL, " 9765625000K"},
        {{0, HeapState::InOrder}, 0, "           0"},
        {{1234, HeapState::Empty}, -1, "     No heap"},
        {{1234, HeapState::Corrupt}, -2, "Heap corrupt"},
    };
    for (const Case& c : cases) {
        platform::FakeFreeMemory memory;
        memory.value = c.memory;
        ui::THeapView view({67, 24, 80, 25}, memory);
        EXPECT_EQ(view.text(), c.text);
        EXPECT_EQ(view.heapSize(), c.total);
    }
}

TEST(HeapAndClockViews, TheHeapViewDrawsOnlyOnAChange)
{
    ui_test::UiFixture f;
    platform::FakeFreeMemory memory;
    memory.value = {3'000'000'000ULL, platform::HeapState::InOrder};
    auto* view = new Counting<ui::THeapView>({67, 0, 80, 1}, memory);
    f.desk()->insert(view);
    const int atStart = view->draws;
    view->update();
    view->update();
    EXPECT_EQ(view->draws, atStart + 1);
    memory.value.bytes += 4096;
    view->update();
    view->update();
    EXPECT_EQ(view->draws, atStart + 2);
    f.h.flush();
    const TPoint g = view->makeGlobal({0, 0});
    EXPECT_EQ(f.h.term.rowText(g.y).substr(static_cast<std::size_t>(g.x), 13), "  3000004096 ");
}

TEST(HeapAndClockViews, TheClockDrawsOncePerSecond)
{
    const char* tz = std::getenv("TZ");
    const std::string savedTz = tz != nullptr ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    ui_test::UiFixture f;
    auto* view = new Counting<ui::TClockView>({71, 0, 80, 1}, f.h.clock);
    f.desk()->insert(view);
    EXPECT_EQ(view->text(), "        ");
    f.h.clock.setWallSeconds(13 * 3600 + 62);
    const int atStart = view->draws;
    for (int pass = 0; pass < 5; ++pass)
        view->update();
    EXPECT_EQ(view->draws, atStart + 1);
    EXPECT_EQ(view->text(), "13:01:02");
    f.h.clock.advance(9);   // half a second of ticks: the wall clock has not moved
    view->update();
    EXPECT_EQ(view->draws, atStart + 1);
    f.h.clock.setWallSeconds(13 * 3600 + 63);
    view->update();
    view->update();
    EXPECT_EQ(view->draws, atStart + 2);
    f.h.flush();
    const TPoint g = view->makeGlobal({0, 0});
    EXPECT_EQ(f.h.term.rowText(g.y).substr(static_cast<std::size_t>(g.x), 9), "13:01:03 ");
    if (tz != nullptr)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
