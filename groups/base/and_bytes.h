#pragma once
// A byte helper of the logic families.
#include <cstddef>
#include <cstdint>

namespace groups {

// destination[i] &= source[i] for i < count.
inline void andBytes(std::uint8_t* destination, const std::uint8_t* source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] &= source[i];
}

} // namespace groups
