#pragma once
// Builds a chip model from its kind and parameters, as the state file keeps them.
#include "simulator/socket/chip_model.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace simulator {

// A parameter of a chip model: its name and how many values make one entry of its list (a
// PLD's unprogrammable cells are (row, bit) pairs, a memory's single addresses).
struct ChipParam {
    const char* name;
    std::size_t tuple = 1;
};

// One chip model of the simulator: its kind, the bytes of its contents (0: it has none), the
// parameters it takes and the function that builds it.
struct ChipKind {
    const char* kind;
    std::size_t cells;
    std::vector<ChipParam> params;
    std::unique_ptr<ChipModel> (*make)(const ChipKind& row, const ChipParams& params,
                                       const std::vector<std::uint8_t>& contents);

    bool takes(const std::string& name) const { return param(name) != nullptr; }
    // The values of one entry of the parameter's list; 1 for a parameter the kind does not take.
    std::size_t tuple(const std::string& name) const;
    // The parameter names joined by ", ", or "none".
    std::string paramList() const;

private:
    const ChipParam* param(const std::string& name) const;
};

// Every chip model, in the order the documents list them.
std::span<const ChipKind> chipKinds();
// The row of a kind, or null.
const ChipKind* findChipKind(const std::string& kind);

// Null for an unknown kind, a parameter the kind does not take or that is missing its values or
// out of range, or contents of another size than the kind's cells.
std::unique_ptr<ChipModel> makeChip(const std::string& kind, const ChipParams& params,
                                    const std::vector<std::uint8_t>& contents);

} // namespace simulator
