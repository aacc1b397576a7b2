#pragma once
// The border of a window: title, number, close and zoom icons; dragging its top row
// moves the window, its bottom-right corner resizes it.
#include "framework/views/view.h"

namespace framework {

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    void draw() override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    TPalette getPalette() const override;
};

} // namespace framework
