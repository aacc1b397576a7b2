#include "platform/tick_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(TickClock, EighteenTicksASecondRoundedDown)
{
    struct Case { std::uint64_t ns; std::uint32_t ticks; };
    const Case cases[] = {
        {0, 0},
        {55555555, 0},          // just under one tick
        {55555556, 1},          // 1/18 s rounded up crosses the first tick
        {1000000000, 18},
        {3600ull * 1000000000, 64800},
        // 4000 s and beyond stay exact: no 16-bit wrap anywhere.
        {4000ull * 1000000000, 72000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ticksFromNanoseconds(c.ns), c.ticks) << c.ns;
}

TEST(TickClock, MonotonicNeverGoesBack)
{
    platform::MonotonicTickClock clock;
    const auto a = clock.ticks();
    const auto b = clock.ticks();
    EXPECT_LE(a, b);
}

TEST(TickClock, FakeMovesOnlyWhenTold)
{
    platform::FakeTickClock clock;
    EXPECT_EQ(clock.ticks(), 0u);
    clock.advance(540);
    EXPECT_EQ(clock.ticks(), 540u);
    clock.set(0xFFFFFFFFu);
    clock.advance(2);
    EXPECT_EQ(clock.ticks(), 1u); // unsigned wrap, as the time-out arithmetic expects
}

} // namespace
