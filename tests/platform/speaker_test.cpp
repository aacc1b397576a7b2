/*
 * Checks that platform::HoldingSpeaker rings its bell once for a tone and holds for the tone's
 * duration, using a clock that moves at each reading, and that platform::FakeTickClock keeps its
 * three readings independent.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

namespace {

// Moves on a tenth of a second at every reading, so a hold ends without real waiting.
class SteppingClock final : public platform::TickClock {
public:
    std::uint32_t ticks() override { return 0; }
    std::uint64_t hundredths() override { return now += 10; }
    std::int64_t wallSeconds() override { return 0; }
    std::uint64_t now = 0;
};

TEST(Speaker, AToneRingsTheBellAndHoldsForItsDuration)
{
    struct Case {
        std::uint32_t ms;
        std::uint64_t heldAtLeast;
    };
    const Case cases[] = {{100, 10}, {400, 40}};
    for (const auto& c : cases) {
        SteppingClock clock;
        int rings = 0;
        platform::HoldingSpeaker speaker(clock, [&] { ++rings; });
        speaker.tone(2500, c.ms);
        EXPECT_EQ(rings, 1) << c.ms;
        // The first reading already moves the clock to 10, so that much is taken off. A tone of
        // 400 ms has to hold for 40 hundredths, which means the clock must reach at least 50.
        EXPECT_GE(clock.now - 10, c.heldAtLeast) << c.ms;
    }
}

TEST(Speaker, WithoutABellItOnlyHolds)
{
    SteppingClock clock;
    platform::HoldingSpeaker speaker(clock, {});
    speaker.tone(800, 400);
    EXPECT_GE(clock.now, 50u);
}

TEST(TickClock, FakeReadingsMoveOnlyWhenTheTestMovesThem)
{
    platform::FakeTickClock clock;
    clock.advance(18);
    // Advancing by ticks leaves the hundredths alone.
    EXPECT_EQ(clock.hundredths(), 0u);
    clock.advanceHundredths(150);
    clock.setWallSeconds(-5);
    EXPECT_EQ(clock.hundredths(), 150u);
    EXPECT_EQ(clock.wallSeconds(), -5);
    EXPECT_EQ(clock.ticks(), 18u);
}

} // namespace
