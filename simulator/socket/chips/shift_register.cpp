#include "simulator/socket/chips/shift_register.h"

namespace simulator {

namespace {
constexpr int kClock = 1, kDataIn = 2, kDataOut = 3;
} // namespace

ShiftRegister::ShiftRegister(int bits) : bits_(bits), register_(static_cast<std::size_t>(bits), false) {}

PinRole ShiftRegister::role(int pin) const
{
    switch (pin) {
    case kClock: case kDataIn: return PinRole::Input;
    case kDataOut: return PinRole::Output;
    case 4: return PinRole::Ground;
    case 8: return PinRole::Supply;
    default: return PinRole::NoConnect;
    }
}

void ShiftRegister::update(const std::vector<int>& volts, std::vector<PinDrive>& drives)
{
    const bool clock = isHigh(volts[kClock - 1]);
    if (!fresh_ && clock && !clockWasHigh_) {
        register_[oldest_] = isHigh(volts[kDataIn - 1]);
        oldest_ = (oldest_ + 1) % register_.size();
    }
    fresh_ = false;
    clockWasHigh_ = clock;
    drives[kDataOut - 1] = register_[oldest_] ? PinDrive::High : PinDrive::Low;
}

void ShiftRegister::powerLost()
{
    std::fill(register_.begin(), register_.end(), false);
    oldest_ = 0;
    fresh_ = true;
}

} // namespace simulator
