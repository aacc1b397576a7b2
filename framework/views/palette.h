#pragma once
// Palettes: each entry maps a colour index of a view to an index of its owner's
// palette; the application's palette holds the attributes.
#include <cstdint>
#include <string_view>

namespace framework {

using TPalette = std::string_view;

// Bright white on red: what an index outside a palette draws in; no entry uses it.
inline constexpr std::uint8_t kErrorAttr = 0x4F;
// Attribute of a shadow cell.
inline constexpr std::uint8_t kShadowAttr = 0x08;

// The application palette (64 entries).
TPalette applicationPalette();

// Window palettes.
enum class WindowPalette { Blue, Cyan, Gray };

} // namespace framework
