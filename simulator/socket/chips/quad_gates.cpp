#include "simulator/socket/chips/quad_gates.h"

namespace simulator {

namespace {

struct Gate {
    int a, b, out; // for the buffer: enable, input, output
};

constexpr std::array<Gate, 4> kNandGates = {{{1, 2, 3}, {4, 5, 6}, {9, 10, 8}, {12, 13, 11}}};
constexpr std::array<Gate, 4> kBufferGates = {{{1, 2, 3}, {4, 5, 6}, {10, 9, 8}, {13, 12, 11}}};

PinRole roleIn(const std::array<Gate, 4>& gates, int pin, PinRole output)
{
    if (pin == 7)
        return PinRole::Ground;
    if (pin == 14)
        return PinRole::Supply;
    for (const Gate& g : gates)
        if (g.out == pin)
            return output;
    return PinRole::Input;
}

bool high(const std::vector<int>& volts, int pin) { return isHigh(volts[static_cast<std::size_t>(pin - 1)]); }

PinDrive level(bool h) { return h ? PinDrive::High : PinDrive::Low; }

} // namespace

PinRole QuadNand::role(int pin) const { return roleIn(kNandGates, pin, PinRole::Output); }

void QuadNand::update(const std::vector<int>& volts, std::vector<PinDrive>& drives)
{
    for (const Gate& g : kNandGates)
        drives[static_cast<std::size_t>(g.out - 1)] = level(!(high(volts, g.a) && high(volts, g.b)));
}

PinRole QuadTriStateBuffer::role(int pin) const { return roleIn(kBufferGates, pin, PinRole::TriState); }

void QuadTriStateBuffer::update(const std::vector<int>& volts, std::vector<PinDrive>& drives)
{
    for (const Gate& g : kBufferGates)
        drives[static_cast<std::size_t>(g.out - 1)] = high(volts, g.a) ? PinDrive::Z : level(high(volts, g.b));
}

} // namespace simulator
