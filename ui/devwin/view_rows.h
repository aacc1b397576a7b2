#pragma once
// The rows of a view composed as texts at cell positions, each in a colour index of the
// view's palette, then written whole: blanks in colour 1 where nothing was put.
#include "framework/drawing/draw_buffer.h"
#include "framework/views/view.h"

#include <string_view>
#include <vector>

namespace ui {

class ViewRows {
public:
    explicit ViewRows(framework::TView& view);
    void put(int x, int y, std::string_view text, std::uint8_t color);
    void write();

private:
    framework::TView& view_;
    std::vector<framework::TDrawBuffer> rows_;
};

} // namespace ui
