#pragma once
// The 80 x 25 screen as cells of a code page 437 byte and an attribute
// (foreground | background << 4; bit 7 makes the background bright).
#include "framework/drawing/geometry.h"

#include <array>
#include <cstdint>

namespace framework {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
    std::array<Cell, kScreenWidth * kScreenHeight> cells{};
    TPoint cursor;
    bool cursorVisible = false;
    bool cursorInsert = false;

    Cell& at(int x, int y) { return cells[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    const Cell& at(int x, int y) const { return cells[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    static TRect extent() { return {0, 0, kScreenWidth, kScreenHeight}; }
};

} // namespace framework
