#pragma once
// Two 14-pin logic chips (ground pin 7, supply pin 14): a quad NAND and a quad tri-state buffer
// with active-low enables.
#include "simulator/socket/chip_model.h"

#include <array>

namespace simulator {

class QuadNand final : public ChipModel {
public:
    explicit QuadNand(SupplyWindow window = {}) : window_(window) {}
    const char* kind() const override { return "nand"; }
    int pinCount() const override { return 14; }
    PinRole role(int pin) const override;
    SupplyWindow window() const override { return window_; }
    void update(const std::vector<int>& volts, std::vector<PinDrive>& drives) override;
    ChipParams params() const override { return {{"window", {window_.low, window_.high}}}; }

private:
    SupplyWindow window_;
};

class QuadTriStateBuffer final : public ChipModel {
public:
    const char* kind() const override { return "tristate-buffer"; }
    int pinCount() const override { return 14; }
    PinRole role(int pin) const override;
    void update(const std::vector<int>& volts, std::vector<PinDrive>& drives) override;
};

} // namespace simulator
