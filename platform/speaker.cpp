#include "platform/speaker.h"

#include <chrono>
#include <thread>

namespace platform {

void HoldingSpeaker::tone(std::uint32_t, std::uint32_t ms)
{
    if (bell_)
        bell_();
    const std::uint64_t end = clock_.hundredths() + (ms + 9) / 10;
    while (clock_.hundredths() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace platform
