#pragma once
// A chip that only makes contact: its ground, supply and no-connect pins are as listed, every
// other pin is an input, and it drives nothing. The insertion tests seat chips of any size with it.
#include "simulator/socket/chip_model.h"

#include <algorithm>
#include <utility>

namespace simulator {

class PassiveChip final : public ChipModel {
public:
    PassiveChip(int pins, std::vector<long> ground, std::vector<long> supply, std::vector<long> noConnect)
        : pins_(pins), ground_(std::move(ground)), supply_(std::move(supply)), noConnect_(std::move(noConnect))
    {
    }
    const char* kind() const override { return "passive"; }
    int pinCount() const override { return pins_; }
    PinRole role(int pin) const override
    {
        const auto listed = [pin](const std::vector<long>& list) {
            return std::find(list.begin(), list.end(), pin) != list.end();
        };
        if (listed(ground_))
            return PinRole::Ground;
        if (listed(supply_))
            return PinRole::Supply;
        if (listed(noConnect_))
            return PinRole::NoConnect;
        return PinRole::Input;
    }
    void update(const std::vector<int>&, std::vector<PinDrive>&) override {}
    ChipParams params() const override
    {
        ChipParams p = {{"pins", {pins_}}};
        for (const auto& [name, list] : {std::pair{"ground", &ground_}, {"supply", &supply_}, {"nc", &noConnect_}})
            if (!list->empty())
                p[name] = *list;
        return p;
    }

private:
    int pins_;
    std::vector<long> ground_, supply_, noConnect_;
};

} // namespace simulator
