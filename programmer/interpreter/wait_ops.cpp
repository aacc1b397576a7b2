// Waits timed on the PC: for one line to show a level, or for the levels of a pin list to
// compare true. The link timer is lengthened by the wait so the link stays alive across it.
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_pins.h"

namespace programmer::interp {

namespace {

constexpr std::uint8_t kListWaitEntries = 32;

void startWait(std::uint32_t ticks)
{
    addLinkTimeout(ticks);
    setTimeout(ticks);
}

} // namespace

void Frame::waitOps(Op op)
{
    if (op == Op::kWaitPin || op == Op::kWaitPinB) {
        const auto pb = static_cast<std::uint8_t>(word());
        const int level = word() != 0 ? 1 : 0;
        const std::uint32_t ticks = op == Op::kWaitPin ? word() : loadU16(buffer(word()));
        std::uint8_t* b = buffer(word());
        startWait(ticks);
        storeU32(b, 1);
        while (lptSensePin(pb) != level)
            if (timeoutExpired()) {
                storeU32(b, 0);
                break;
            }
        return settle(true);
    }
    const PinList entries = list(word(), kListWaitEntries);
    const unsigned code = word();
    const std::uint32_t wanted = dword();
    const std::uint32_t ticks = op == Op::kWaitList ? word() : loadU16(buffer(word()));
    std::uint8_t* b = buffer(word());
    startWait(ticks);
    storeU32(b, 1);
    for (;;) {
        std::uint8_t levels[kBufferBytes] = {};
        if (!lptReadPinLevels(levels, entries.data()))
            return settle(false);
        const bool holds = compareHolds(code, loadU32(levels), wanted);
        if (timeoutExpired()) {
            storeU32(b, 0);
            break;
        }
        if (holds)
            break;
    }
    settle(true);
}

} // namespace programmer::interp
