/*
 * Wraps text into lines and paints them from the top of the view. draw calls wrapText each time
 * with the current width, so a resize leaves no stored lines to update.
 */
#include "framework/dialogs/static_text.h"

#include <utility>

namespace framework {

std::vector<std::string> wrapText(const std::string& text, int width)
{
    std::vector<std::string> lines;
    if (width <= 0)
        return lines;
    auto w = static_cast<std::size_t>(width);
    std::size_t start = 0;
    // With <= an empty last paragraph counts too: "a\n" gives two lines and an empty text gives
    // one.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Break the paragraph at the last blank that fits; split words longer than a line.
        std::size_t p = 0;
        if (para.empty())
            lines.emplace_back();
        while (p < para.size()) {
            if (para.size() - p <= w) {
                lines.push_back(para.substr(p));
                break;
            }
            // The search starts at p + w, since a blank just past the width still leaves a full
            // line: "one two three" at width 7 gives "one two" and "three".
            std::size_t cut = para.rfind(' ', p + w);
            if (cut == std::string::npos || cut <= p) {
                // No blank to break at: "abcdefgh" at width 3 becomes "abc", "def" and "gh".
                lines.push_back(para.substr(p, w));
                p += w;
            } else {
                std::size_t end = cut;
                while (end > p && para[end - 1] == ' ')
                    --end;
                lines.push_back(para.substr(p, end - p));
                p = cut;
            }
            while (p < para.size() && para[p] == ' ')
                ++p;
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), text(std::move(aText))
{
    growMode |= gfGrowHiX;
}

TPalette TStaticText::getPalette() const { return {"\x06", 1}; }

void TStaticText::draw()
{
    std::uint8_t color = mapColor(1);
    auto lines = wrapText(text, size.x);
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        // Rows below the last line stay blank; lines past size.y are not shown.
        if (static_cast<std::size_t>(y) < lines.size())
            b.moveStr(0, lines[static_cast<std::size_t>(y)], color);
        writeLine(0, y, size.x, 1, b);
    }
}

} // namespace framework
