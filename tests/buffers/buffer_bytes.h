#pragma once
// A whole buffer as bytes, and bytes into a buffer from its start.
#include "buffers/buffer.h"

#include <cstdint>
#include <vector>

namespace testing_buffers {

inline std::vector<std::uint8_t> contents(const buffers::TBuffer& b)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(b.size()));
    b.read(out.data(), 0, b.size());
    return out;
}

inline void load(buffers::TBuffer& b, const std::vector<std::uint8_t>& bytes)
{
    b.write(bytes.data(), 0, static_cast<std::int32_t>(bytes.size()));
}

} // namespace testing_buffers
