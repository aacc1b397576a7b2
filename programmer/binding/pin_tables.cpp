#include "programmer/binding/pin_tables.h"

#include <array>

namespace programmer {

namespace {

constexpr std::int16_t kOtherPinsList = 0;
constexpr std::int16_t kGroundList = 1;
constexpr int kListEntries = static_cast<int>(kPinListSize) - 1;

bool onSocket(int pinCount, std::uint8_t pin)
{
    return pin == kPlaceholderPin || pin + (kSocketLines - pinCount) / 2 < kSocketLines;
}

bool refuse(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

// The pins list 0 receives: every device pin that the ground group does not name, ascending.
int otherPins(int pinCount, const PinGroup& grounds, std::array<std::uint8_t, kSocketLines>& out)
{
    std::array<bool, kSocketLines> marked{};
    marked.fill(true);
    for (std::uint8_t pin : grounds.pins)
        if (pin < pinCount)
            marked[pin] = false;
    int count = 0;
    for (int p = 0; p < pinCount; ++p)
        if (marked[static_cast<std::size_t>(p)])
            out[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(p);
    return count;
}

} // namespace

std::uint8_t devicePinByte(int pinCount, std::uint8_t pin)
{
    if (pin == kPlaceholderPin)
        return kPlaceholderPin;
    return static_cast<std::uint8_t>((pin + (kSocketLines - pinCount) / 2) * 4);
}

bool buildPinTables(TKernel& kernel, const TPinCode& pins, std::string& error)
{
    const int n = pins.pinCount();
    const KernelHeaderT& h = kernel.header();
    if (n < 1 || n > kSocketLines)
        return refuse(error, "pin count " + std::to_string(n) + " outside 1 to 48");
    const PinGroup* grounds = nullptr;
    for (const PinGroup& g : pins.groups()) {
        if (g.listIndex < 0 || g.listIndex >= h.listCount)
            return refuse(error, "pin list " + std::to_string(g.listIndex) + " outside the kernel's " +
                                     std::to_string(h.listCount));
        if (g.pins.size() > static_cast<std::size_t>(kListEntries))
            return refuse(error, "pin list " + std::to_string(g.listIndex) + " of " + std::to_string(g.pins.size()) +
                                     " pins, 47 fit");
        for (std::uint8_t pin : g.pins)
            if (!onSocket(n, pin))
                return refuse(error, "pin " + std::to_string(pin + 1) + " of pin list " +
                                         std::to_string(g.listIndex) + " outside the socket");
        if (g.listIndex == kGroundList)
            grounds = &g;
    }
    for (const SinglePin& s : pins.singles()) {
        if (s.index < 0 || s.index >= h.pinCount)
            return refuse(error, "single pin " + std::to_string(s.index) + " outside the kernel's " +
                                     std::to_string(h.pinCount));
        if (!onSocket(n, s.pin))
            return refuse(error, "pin " + std::to_string(s.pin + 1) + " of single pin " + std::to_string(s.index) +
                                     " outside the socket");
    }
    std::array<std::uint8_t, kSocketLines> others{};
    const int otherCount = grounds ? otherPins(n, *grounds, others) : 0;
    if (otherCount > kListEntries)
        return refuse(error, "pin list 0 of " + std::to_string(otherCount) + " pins, 47 fit");

    for (const PinGroup& g : pins.groups()) {
        PinList& list = kernel.pinList(g.listIndex);
        list[0] = static_cast<std::uint8_t>(g.pins.size());
        for (std::size_t k = 0; k < g.pins.size(); ++k)
            list[1 + k] = devicePinByte(n, g.pins[k]);
    }
    if (grounds) {
        PinList& list = kernel.pinList(kOtherPinsList);
        list[0] = static_cast<std::uint8_t>(otherCount);
        for (int k = 0; k < otherCount; ++k)
            list[static_cast<std::size_t>(1 + k)] = devicePinByte(n, others[static_cast<std::size_t>(k)]);
    }
    for (const SinglePin& s : pins.singles())
        kernel.singlePin(s.index) = devicePinByte(n, s.pin);
    return true;
}

} // namespace programmer
