#include "groups/socket/insertion_test.h"

#include "programmer/commands/device_commands.h"
#include "services/format_text.h"

#include <algorithm>

namespace groups {

namespace {

using programmer::SocketMask;

SocketMask operator&(const SocketMask& a, const SocketMask& b) { return {a[0] & b[0], a[1] & b[1]}; }
SocketMask operator|(const SocketMask& a, const SocketMask& b) { return {a[0] | b[0], a[1] | b[1]}; }
SocketMask operator~(const SocketMask& a) { return {~a[0] & kRowBits, ~a[1] & kRowBits}; }
bool empty(const SocketMask& m) { return (m[0] | m[1]) == 0; }

constexpr int kMaxListedPins = 10;

// Device pins 1 to n whose bit is set in the mask: pin p up to half is bit half - p of word 0,
// a pin above half is bit p - half - 1 of word 1.
std::vector<int> pinsIn(const SocketMask& mask, int pinCount)
{
    const int half = pinCount / 2;
    std::vector<int> pins;
    for (int p = 1; p <= pinCount; ++p) {
        const bool set = p <= half ? (mask[0] >> (half - p)) & 1 : (mask[1] >> (p - half - 1)) & 1;
        if (set)
            pins.push_back(p);
    }
    return pins;
}

std::string pinListText(const std::vector<int>& pins)
{
    std::string list;
    for (int p : pins)
        list += (list.empty() ? "" : ",") + std::to_string(p);
    return list;
}

} // namespace

PinMasks pinMasksOf(const programmer::TPinCode& pins)
{
    const auto rows = [](const SocketMask& m) { return SocketMask{m[0] & kRowBits, m[1] & kRowBits}; };
    return {rows(pins.deviceMask()), rows(pins.outsideMask()), rows(pins.groundMask()), rows(pins.supplyMask()),
            pins.pinCount()};
}

InsertionOutcome judgeInsertion(const ContactReport& first, const ContactReport& second, const PinMasks& pins,
                                bool adapterFlag, std::string& message)
{
    InsertionOutcome out;
    out.scanned = true;
    SocketMask present = pinReportToMasks(first) | (pinReportToMasks(second) & pins.ground);
    const SocketMask missing = pins.device & ~present;
    const SocketMask extra = present & pins.outside;
    const auto finish = [&](int status, std::string text) {
        out.status = status;
        out.present = present;
        message = std::move(text);
        return out;
    };
    if (empty(missing) && empty(extra)) {
        out.result = 1;
        return finish(DG_SOCKET_OK, "A Device on socket !");
    }
    if (adapterFlag && present == (pins.ground | pins.supply))
        return finish(DG_SOCKET_EMPTY_ADAPTER, "An empty adapter on socket !");
    if (empty(present))
        return finish(DG_SOCKET_NO_DEVICE, "No device on socket !");

    // The device's no-connect lines count as present.
    present = present | (~pins.device & ~pins.outside);
    const int half = pins.pinCount / 2;
    int firstRow = 0, lastRow = 0;
    int span = occupiedRowSpan(firstRow, lastRow, present);
    const std::uint32_t topRow = half > 0 ? 1u << (half - 1) : 0;
    if (((pins.device[0] | pins.device[1]) & topRow) == 0)
        span = half;
    if (firstRow == 0 && span == half) {
        const std::vector<int> lifted = pinsIn(missing, pins.pinCount);
        if (lifted.size() > kMaxListedPins)
            return finish(DG_SOCKET_POOR_CONTACT, "Device insertion error or damaged already !");
        return finish(DG_SOCKET_POOR_CONTACT, "Poor contact at pin " + pinListText(lifted) + " !");
    }
    if (firstRow > 0 && span != half)
        return finish(DG_SOCKET_MISPLACED,
                      ui::formatText("An unmatched device (%d pins) inserted upwards %d slot(s) !", span * 2, firstRow));
    if (firstRow > 0)
        return finish(DG_SOCKET_MISPLACED, ui::formatText("Device inserted upwards %d slot(s) !", firstRow));
    return finish(DG_SOCKET_MISPLACED, ui::formatText("An unmatched device (%d pins) inserted !", span * 2));
}

InsertionOutcome socketInsertionTest(const programmer::TPinCode& pins, std::string& message, bool adapterFlag)
{
    std::array<std::uint8_t, 2 * kContactReportBytes> reports{};
    if (!programmer::readSocketContacts(reports.data()))
        return {};
    ContactReport first{}, second{};
    std::copy_n(reports.begin(), kContactReportBytes, first.begin());
    std::copy_n(reports.begin() + kContactReportBytes, kContactReportBytes, second.begin());
    return judgeInsertion(first, second, pinMasksOf(pins), adapterFlag, message);
}

} // namespace groups
