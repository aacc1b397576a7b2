#pragma once
// Static text, word-wrapped to the view's width; '\n' breaks a line, a word longer
// than a line is split.
#include "framework/views/view.h"

#include <string>
#include <vector>

namespace framework {

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string text);
    void draw() override;
    TPalette getPalette() const override;
    const std::string& getText() const { return text; }

protected:
    std::string text;
};

// The lines a text wraps into at width.
std::vector<std::string> wrapText(const std::string& text, int width);

} // namespace framework
