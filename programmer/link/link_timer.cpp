#include "programmer/link/link_timer.h"

#include "platform/tick_clock.h"
#include "programmer/link/link_state.h"

#include <algorithm>
#include <limits>

namespace programmer {

namespace {

constexpr std::uint32_t kMaxTicks = std::numeric_limits<std::uint32_t>::max();

// Elapsed time is compared in unsigned 32-bit arithmetic; the tick source never resets.
bool expired(detail::Timer& timer)
{
    if (detail::now() - timer.start < timer.length)
        return false;
    timer = {};
    return true;
}

std::uint32_t saturatingSum(std::uint32_t a, std::uint64_t b)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(a + b, kMaxTicks));
}

} // namespace

void setTimeout(std::uint32_t ticks)
{
    detail::linkState().general = {detail::now(), ticks};
}

bool timeoutExpired() { return expired(detail::linkState().general); }

void setLinkTimeout(std::uint32_t seconds)
{
    auto& timer = detail::linkState().link;
    const std::uint32_t ticks = saturatingSum(0, std::uint64_t{seconds} * platform::kTicksPerSecond);
    timer.start = detail::now();
    timer.length = std::max(timer.length, ticks);
}

void addLinkTimeout(std::uint32_t ticks)
{
    auto& timer = detail::linkState().link;
    timer.length = saturatingSum(timer.length, ticks);
}

bool linkTimeoutExpired() { return expired(detail::linkState().link); }

std::uint32_t linkTimeoutLength() { return detail::linkState().link.length; }

} // namespace programmer
