#include "programmer/link/lpt_pins.h"

#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {

constexpr std::uint8_t kSenseBit = 0x02;

int bit3(std::uint8_t status) { return (status & wire::kStatusBit3) ? 1 : 0; }

int levelBit(const std::uint8_t* levels, unsigned k) { return (levels[k / 8] >> (k % 8)) & 1; }

// Strobes the pin byte and waits for the answer; the level is status bit 3.
bool strobeAndSense(std::uint8_t pinByte, int& level)
{
    detail::strobePin(pinByte);
    std::uint8_t status = 0;
    const bool ok = lptWaitReady(status);
    level = bit3(status);
    return ok;
}

int sense(std::uint8_t pinByte)
{
    lptWaitReady();
    int level = 0;
    strobeAndSense(pinByte, level);
    return level;
}

bool sendLevels(const std::uint8_t* levels, const std::uint8_t* list, bool stopAtFirstHigh)
{
    for (unsigned k = 0; k < list[0]; ++k) {
        const std::uint8_t entry = list[1 + k];
        const int bit = levelBit(levels, k);
        if (entry < kPinPlaceholder && !lptSendPinByte(static_cast<std::uint8_t>(entry + bit)))
            return false;
        if (stopAtFirstHigh && bit)
            break;
    }
    return true;
}

} // namespace

bool lptReadPinLevel(std::uint8_t& out, std::uint8_t pinByte)
{
    int level = 0;
    if (!strobeAndSense(pinByte, level))
        return false;
    out = static_cast<std::uint8_t>(level);
    return true;
}

int lptSensePin(std::uint8_t pinByte) { return sense(static_cast<std::uint8_t>(pinByte | kSenseBit)); }

int lptSensePinAsIs(std::uint8_t pinByte) { return sense(pinByte); }

bool lptSensePinTo(std::uint8_t& out, std::uint8_t pinByte)
{
    lptWaitReady();
    int level = 0;
    const bool ok = strobeAndSense(static_cast<std::uint8_t>(pinByte | kSenseBit), level);
    out = static_cast<std::uint8_t>(level);
    return ok;
}

bool lptSendPinList(std::uint8_t offset, const std::uint8_t* list)
{
    for (unsigned k = 0; k < list[0]; ++k) {
        const std::uint8_t entry = list[1 + k];
        if (entry < kPinPlaceholder && !lptSendPinByte(static_cast<std::uint8_t>(entry + offset)))
            return false;
    }
    return true;
}

bool lptSendPinLevels(const std::uint8_t* levels, const std::uint8_t* list)
{
    return sendLevels(levels, list, true);
}

bool lptSendAllPinLevels(const std::uint8_t* levels, const std::uint8_t* list)
{
    return sendLevels(levels, list, false);
}

bool lptReadPinLevels(std::uint8_t* out, const std::uint8_t* list)
{
    if (!lptWaitReady())
        return false;
    std::uint8_t partial = 0;
    unsigned k = 0;
    for (; k < list[0]; ++k) {
        const std::uint8_t entry = list[1 + k];
        int level = 0;
        if (entry < kPinPlaceholder && !strobeAndSense(static_cast<std::uint8_t>(entry | kSenseBit), level)) {
            out[k / 8] = partial;
            return false;
        }
        partial = static_cast<std::uint8_t>(partial | (level << (k % 8)));
        if (k % 8 == 7) {
            out[k / 8] = partial;
            partial = 0;
        }
    }
    if (k % 8 != 0)
        out[k / 8] = partial;
    return true;
}

} // namespace programmer
