#pragma once
// Description tables of the option dialog: the labels of a record's check items, radio groups
// and number fields. Each table carries its item counts, so mask bits beyond them are never
// shown (their values stay in the record).
#include "programmer/records/option_records.h"

#include <cstdint>
#include <vector>

namespace groups {

struct OptRadioGroupT {
    const char* label;
    std::int16_t count;          // buttons
    const char* const* buttons;
};

struct OptNumFieldT {
    const char* label;
    std::int16_t width;          // characters
    std::int16_t radix;
    std::uint32_t maximum;
    std::uint32_t minimum;
};

struct OptCfigDescT {
    const char* const* checks;   // by bit of checkMask
    std::int16_t checkCount;
    const OptRadioGroupT* radios; // by bit of radioMask
    std::int16_t radioCount;
    const OptNumFieldT* nums;    // by bit of numMask
    std::int16_t numCount;
};

// The items a record shows under a layout: the set bits of a mask, in order, that name an
// item the layout has.
std::vector<int> shownItems(std::uint32_t mask, std::int16_t layoutCount);

struct ShownItems {
    std::vector<int> checks, radios, nums;
};
ShownItems shownItems(const OptCfigDescT& desc, const programmer::OptionRecordT& record);

} // namespace groups
