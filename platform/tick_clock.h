#pragma once
// The 18-tick-a-second clock that the link's time-outs count in, with the two other
// readings the program takes: monotonic hundredths of a second for timing operations,
// and the wall-clock time for dates written to files.
#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kTicksPerSecond = 18;

// Ticks for a monotonic time in nanoseconds: floor(ns * 18 / 10^9), modulo 2^32.
std::uint32_t ticksFromNanoseconds(std::uint64_t ns);

class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t ticks() = 0;
    // Hundredths of a second from a monotonic source: never goes back.
    virtual std::uint64_t hundredths() = 0;
    // Seconds since the epoch, as the system's wall clock tells them.
    virtual std::int64_t wallSeconds() = 0;
};

// Real time: counts from the system's monotonic clock, so it never resets at midnight.
class MonotonicTickClock final : public TickClock {
public:
    std::uint32_t ticks() override;
    std::uint64_t hundredths() override;
    std::int64_t wallSeconds() override;
};

// Test time: stands still until the test moves it. Each reading moves on its own.
class FakeTickClock final : public TickClock {
public:
    std::uint32_t ticks() override { return now_; }
    std::uint64_t hundredths() override { return hundredths_; }
    std::int64_t wallSeconds() override { return wall_; }
    void advance(std::uint32_t n) { now_ += n; }
    void set(std::uint32_t t) { now_ = t; }
    void advanceHundredths(std::uint64_t n) { hundredths_ += n; }
    void setWallSeconds(std::int64_t t) { wall_ = t; }

private:
    std::uint32_t now_ = 0;
    std::uint64_t hundredths_ = 0;
    std::int64_t wall_ = 0;
};

} // namespace platform
