#pragma once
// The rows of a view composed as texts at cell positions, each in a colour index of the
// view's palette, then written whole: blanks in the blank colour where nothing was put.
#include "framework/drawing/draw_buffer.h"
#include "framework/views/view.h"

#include <span>
#include <string_view>
#include <vector>

namespace ui {

// A fixed text at its cell, such as a label.
struct PlacedText {
    int x;
    int y;
    const char* text;
};

class ViewRows {
public:
    explicit ViewRows(framework::TView& view, std::uint8_t blankColor = 1);
    void put(int x, int y, std::string_view text, std::uint8_t color);
    void put(std::span<const PlacedText> texts, std::uint8_t color);
    void write();

private:
    framework::TView& view_;
    std::vector<framework::TDrawBuffer> rows_;
};

} // namespace ui
