#pragma once
// Code page 437 bytes and their Unicode glyphs. Every byte has a glyph, the control
// range included, so no cell ever reaches the terminal as a control code.
#include <cstdint>
#include <optional>

namespace framework {

char32_t cp437ToUnicode(std::uint8_t code);

// The byte whose glyph is c; nothing for characters code page 437 cannot show.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

} // namespace framework
