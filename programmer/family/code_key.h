#pragma once
// Keys of the code objects of a family file: a type letter of "DMPFWNAX" and the id.
#include <cstdint>
#include <optional>
#include <string>

namespace programmer {

// The id is taken as signed and widened to 32 bits, then written in lower-case hex
// without leading zeros (id 0x1a gives "D1a", 0xffff gives "Dffffffff"). Nullopt for a
// type index outside 0..7.
std::optional<std::string> makeCodeKey(int typeIndex, std::int16_t id);

} // namespace programmer
