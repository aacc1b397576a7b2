#pragma once
// The 18-tick-a-second clock that the link's time-outs count in.
#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kTicksPerSecond = 18;

// Ticks for a monotonic time in nanoseconds: floor(ns * 18 / 10^9), modulo 2^32.
std::uint32_t ticksFromNanoseconds(std::uint64_t ns);

class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t ticks() = 0;
};

// Real time: counts from the system's monotonic clock, so it never resets at midnight.
class MonotonicTickClock final : public TickClock {
public:
    std::uint32_t ticks() override;
};

// Test time: stands still until the test moves it.
class FakeTickClock final : public TickClock {
public:
    std::uint32_t ticks() override { return now_; }
    void advance(std::uint32_t n) { now_ += n; }
    void set(std::uint32_t t) { now_ = t; }

private:
    std::uint32_t now_ = 0;
};

} // namespace platform
