#pragma once
// An adapter with nothing in it: a capacitor between its one supply pin (the last) and its one
// ground pin (the last of the first half); every other pin is unconnected.
#include "simulator/socket/chip_model.h"

namespace simulator {

class EmptyAdapter final : public ChipModel {
public:
    explicit EmptyAdapter(int pins = 28) : pins_(pins) {}
    const char* kind() const override { return "empty-adapter"; }
    int pinCount() const override { return pins_; }
    PinRole role(int pin) const override
    {
        return pin == pins_ ? PinRole::Supply : pin == pins_ / 2 ? PinRole::Ground : PinRole::NoConnect;
    }
    void update(const std::vector<int>&, std::vector<PinDrive>&) override {}
    ChipParams params() const override { return {{"pins", {pins_}}}; }

private:
    int pins_;
};

} // namespace simulator
