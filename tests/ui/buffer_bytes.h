#pragma once
// A buffer's bytes, all of them, for comparing with what a test expects.
#include "buffers/buffer.h"

#include <cstdint>
#include <vector>

namespace ui_test {

inline std::vector<std::uint8_t> contents(const buffers::TBuffer& b)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(b.size()));
    b.read(out.data(), 0, b.size());
    return out;
}

} // namespace ui_test
