#pragma once
// The bytes of a compiled kernel function read as data: its words from the first for interpreted
// code, the stored bytes for the other kinds.
#include "programmer/kernel/kernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace programmer {

inline std::size_t functionDataSize(const KernelFunction& f)
{
    if (!f.defined)
        return 0;
    if (f.kind == KFN_INTERPRETED)
        return 2 * f.code.size();
    return std::min<std::size_t>(f.length > 0 ? f.length - 1u : 0u, 2 * f.code.size());
}

// k must be below functionDataSize (f).
inline std::uint8_t functionDataByte(const KernelFunction& f, std::size_t k)
{
    return static_cast<std::uint8_t>(f.code[k / 2] >> (8 * (k % 2)));
}

} // namespace programmer
