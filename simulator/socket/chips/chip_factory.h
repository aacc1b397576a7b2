#pragma once
// Builds a chip model from its kind and parameters, as the state file keeps them.
#include "simulator/socket/chip_model.h"

#include <memory>

namespace simulator {

// Null for an unknown kind or a parameter that is missing its values or out of range.
std::unique_ptr<ChipModel> makeChip(const std::string& kind, const ChipParams& params,
                                    const std::vector<std::uint8_t>& contents);

} // namespace simulator
