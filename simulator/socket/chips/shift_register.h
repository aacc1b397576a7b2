#pragma once
// An 8-pin serial shift register: CLK 1, DI 2, DO 3, GND 4, VCC 8. Each rising CLK edge shifts
// DI in; DO shows the oldest of its bits. The bits are lost without power.
#include "simulator/socket/chip_model.h"

#include <vector>

namespace simulator {

class ShiftRegister final : public ChipModel {
public:
    static constexpr long kMaxBits = 4096;
    explicit ShiftRegister(int bits = 32);
    const char* kind() const override { return "shift-register"; }
    int pinCount() const override { return 8; }
    PinRole role(int pin) const override;
    void update(const std::vector<int>& volts, std::vector<PinDrive>& drives) override;
    void powerLost() override;
    ChipParams params() const override { return {{"bits", {bits_}}}; }

private:
    int bits_;
    std::vector<bool> register_; // a ring: the oldest bit at oldest_, the newest just before it
    std::size_t oldest_ = 0;
    bool clockWasHigh_ = false;
    bool fresh_ = true;
};

} // namespace simulator
