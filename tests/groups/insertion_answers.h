#pragma once
// The operator's answers to the insertion test's Retry/Ignore/Abort box at a power-on check, the
// chip seated with pins 3 and 17 lifted: what the check returns and whether it counts as a user
// break. Each group's power-on test runs these cases against its own group and chip.
#include "services/operator_services.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace grouptest {

inline constexpr const char* kPoorContact = "Poor contact at pin 3,17 !";

struct InsertionCase {
    const char* name;
    std::vector<std::uint16_t> answers;
    bool seatAtFirstBox; // the chip seated properly when the first box shows
    int result;
    int userBreak;
};

inline void PrintTo(const InsertionCase& c, std::ostream* out) { *out << c.name; }

inline const std::vector<InsertionCase> kInsertionCases = {
    {"RetryAfterSeating", {ui::kCmYes}, true, 1, 0},
    {"RetryStillLiftedThenIgnore", {ui::kCmYes, ui::kCmNo}, false, 1, 0},
    {"Ignore", {ui::kCmNo}, false, 1, 0},
    {"Abort", {ui::kCmCancel}, false, 0, 1},
};

} // namespace grouptest
