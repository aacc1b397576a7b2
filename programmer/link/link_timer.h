#pragma once
// Time-outs counted in ticks of 18 a second. Lengths are 32-bit, so long time-outs hold.
#include <cstdint>

namespace programmer {

void setTimeout(std::uint32_t ticks);
bool timeoutExpired();

// Restarts the link timer; its length becomes the larger of the running one and seconds x 18.
void setLinkTimeout(std::uint32_t seconds);
void addLinkTimeout(std::uint32_t ticks);
bool linkTimeoutExpired();
std::uint32_t linkTimeoutLength();

} // namespace programmer
