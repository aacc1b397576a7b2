/*
 * Fills a row of cells with clipping at both ends. Positions that fall outside are skipped, not
 * shifted, so a text starting left of cell 0 shows its tail in the right place.
 */
#include "framework/drawing/draw_buffer.h"

#include <algorithm>

namespace framework {

void TDrawBuffer::moveChar(int indent, std::uint8_t c, std::uint8_t attr, int count)
{
    // The end counts from the unclipped start: indent -2 with count 5 writes cells 0 to 2.
    for (int i = std::max(indent, 0); i < indent + count && i < width(); ++i) {
        Cell& cell = cells_[static_cast<std::size_t>(i)];
        cell.ch = c;
        if (attr != 0)
            cell.attr = attr;
    }
}

void TDrawBuffer::moveStr(int indent, std::string_view s, std::uint8_t attr)
{
    for (std::size_t k = 0; k < s.size(); ++k) {
        int i = indent + static_cast<int>(k);
        if (i >= width())
            break;
        if (i < 0)
            continue;
        Cell& cell = cells_[static_cast<std::size_t>(i)];
        cell.ch = static_cast<std::uint8_t>(s[k]);
        if (attr != 0)
            cell.attr = attr;
    }
}

// A '~' takes no cell, so "~O~K" answers 2. Clipped cells count in the answer too, and unlike in
// moveStr an attribute of 0 is written as it is.
int TDrawBuffer::moveCStr(int indent, std::string_view s, std::uint8_t attrNormal, std::uint8_t attrHighlight)
{
    bool high = false;
    int i = indent;
    for (char c : s) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (inside(i))
            cells_[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c), high ? attrHighlight : attrNormal};
        ++i;
    }
    return i - indent;
}

// src must hold count cells, since each one that fits is read at its own index.
void TDrawBuffer::moveBuf(int indent, const Cell* src, int count)
{
    for (int k = 0; k < count; ++k)
        if (inside(indent + k))
            cells_[static_cast<std::size_t>(indent + k)] = src[k];
}

void TDrawBuffer::putAttribute(int indent, std::uint8_t attr)
{
    if (inside(indent))
        cells_[static_cast<std::size_t>(indent)].attr = attr;
}

void TDrawBuffer::putChar(int indent, std::uint8_t c)
{
    if (inside(indent))
        cells_[static_cast<std::size_t>(indent)].ch = c;
}

int cstrLen(std::string_view s)
{
    return static_cast<int>(s.size() - static_cast<std::size_t>(std::count(s.begin(), s.end(), '~')));
}

} // namespace framework
