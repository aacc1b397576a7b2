#include "platform/tick_clock.h"

#include <chrono>

namespace platform {

std::uint32_t ticksFromNanoseconds(std::uint64_t ns)
{
    // Split to keep ns * 18 inside 64 bits for any uptime.
    const std::uint64_t seconds = ns / 1000000000u;
    const std::uint64_t rest = ns % 1000000000u;
    return static_cast<std::uint32_t>(seconds * kTicksPerSecond + rest * kTicksPerSecond / 1000000000u);
}

namespace {

std::uint64_t monotonicNanoseconds()
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(ns);
}

} // namespace

std::uint32_t MonotonicTickClock::ticks() { return ticksFromNanoseconds(monotonicNanoseconds()); }

std::uint64_t MonotonicTickClock::hundredths() { return monotonicNanoseconds() / 10'000'000u; }

std::int64_t MonotonicTickClock::wallSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace platform
