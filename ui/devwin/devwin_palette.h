#pragma once
// The palette of the device information window and the statistics box.
#include "framework/views/palette.h"

namespace ui {

inline constexpr char kDevWinPaletteBytes[] = "\x2F\x11\x12\x13\x14\x15\x16\x17\x28\x29\x2A\x2B\x2C\x2D\x2F\x2F"
                                              "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
inline constexpr framework::TPalette kDevWinPalette{kDevWinPaletteBytes, 32};
// A view drawn in its owner's colours 1 to 3.
inline constexpr framework::TPalette kOwnerColors{"\x01\x02\x03", 3};

} // namespace ui
