#include "ui/view_rows.h"

#include <algorithm>

namespace ui {

ViewRows::ViewRows(framework::TView& view, std::uint8_t blankColor)
    : view_(view), rows_(static_cast<std::size_t>(std::max(0, view.size.y)), framework::TDrawBuffer(view.size.x))
{
    const std::uint8_t blank = view_.mapColor(blankColor);
    for (auto& row : rows_)
        row.moveChar(0, ' ', blank, row.width());
}

void ViewRows::put(int x, int y, std::string_view text, std::uint8_t color)
{
    if (y >= 0 && y < static_cast<int>(rows_.size()))
        rows_[static_cast<std::size_t>(y)].moveStr(x, text, view_.mapColor(color));
}

void ViewRows::put(std::span<const PlacedText> texts, std::uint8_t color)
{
    for (const PlacedText& t : texts)
        put(t.x, t.y, t.text, color);
}

void ViewRows::write()
{
    for (std::size_t y = 0; y < rows_.size(); ++y)
        view_.writeLine(0, static_cast<int>(y), view_.size.x, 1, rows_[y]);
}

} // namespace ui
