#include "ui/devwin/view_rows.h"

namespace ui {

ViewRows::ViewRows(framework::TView& view)
    : view_(view), rows_(static_cast<std::size_t>(std::max(0, view.size.y)), framework::TDrawBuffer(view.size.x))
{
    const std::uint8_t blank = view_.mapColor(1);
    for (auto& row : rows_)
        row.moveChar(0, ' ', blank, row.width());
}

void ViewRows::put(int x, int y, std::string_view text, std::uint8_t color)
{
    if (y >= 0 && y < static_cast<int>(rows_.size()))
        rows_[static_cast<std::size_t>(y)].moveStr(x, text, view_.mapColor(color));
}

void ViewRows::write()
{
    for (std::size_t y = 0; y < rows_.size(); ++y)
        view_.writeLine(0, static_cast<int>(y), view_.size.x, 1, rows_[y]);
}

} // namespace ui
