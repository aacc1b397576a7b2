#pragma once
// One row of cells that a view composes before writing it; every move clips at the
// buffer's width.
#include "framework/drawing/screen.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace framework {

class TDrawBuffer {
public:
    explicit TDrawBuffer(int width = kScreenWidth * 2) : cells_(static_cast<std::size_t>(width > 0 ? width : 0)) {}

    int width() const { return static_cast<int>(cells_.size()); }
    const Cell* data() const { return cells_.data(); }
    const Cell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

    // count copies of c; attr 0 keeps the attributes already there.
    void moveChar(int indent, std::uint8_t c, std::uint8_t attr, int count);
    // the bytes of s; attr 0 keeps the attributes.
    void moveStr(int indent, std::string_view s, std::uint8_t attr);
    // the bytes of s, each '~' switching between the two attributes; answers the cells written.
    int moveCStr(int indent, std::string_view s, std::uint8_t attrNormal, std::uint8_t attrHighlight);
    // count cells from src.
    void moveBuf(int indent, const Cell* src, int count);
    void putAttribute(int indent, std::uint8_t attr);
    void putChar(int indent, std::uint8_t c);

private:
    bool inside(int i) const { return i >= 0 && i < width(); }
    std::vector<Cell> cells_;
};

// Number of cells a '~'-marked text takes.
int cstrLen(std::string_view s);

} // namespace framework
