#pragma once
// The 240-byte header of a family's kernel object: the table sizes, 16 bytes the program keeps
// as they are, and the family's default operation-option block.
#include "programmer/records/option_records.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace programmer {

inline constexpr std::size_t kKernelHeaderSize = 240;
inline constexpr std::size_t kKernelHeaderSpare = 16;

struct KernelHeaderT {
    std::int16_t varCount = 0;
    std::int16_t bufferCount = 0;   // buffers of 32 bytes
    std::int16_t listCount = 0;     // pin lists of 48 bytes
    std::int16_t pinCount = 0;      // single pins
    std::int16_t functionCount = 0;
    std::int16_t cfunCount = 0;     // C-function table entries
    std::array<std::uint8_t, kKernelHeaderSpare> spare{};
    OptionBlockT options;

    bool operator==(const KernelHeaderT&) const = default;
};

void readKernelHeader(framework::ipstream& is, KernelHeaderT& header);
void writeKernelHeader(framework::opstream& os, const KernelHeaderT& header);

} // namespace programmer
