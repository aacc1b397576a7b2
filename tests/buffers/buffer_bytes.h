#pragma once
// A whole buffer as bytes, bytes into a buffer from its start, and a number as bytes.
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

// v as n bytes, low byte first.
inline std::vector<std::uint8_t> littleEndian(std::uint64_t v, int n)
{
    std::vector<std::uint8_t> b;
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

} // namespace testing_buffers
