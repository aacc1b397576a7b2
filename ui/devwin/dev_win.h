#pragma once
// "Device Information": the fixed window that holds the current device view. It can be
// moved, but not closed, zoomed or resized, and casts no shadow.
#include "framework/views/window.h"

namespace ui {

class TDevView;

class TDevWin : public framework::TWindow {
public:
    // Takes the view; at (0,14)-(59,22) of the desktop.
    explicit TDevWin(TDevView* view);
    framework::TPalette getPalette() const override;
};

} // namespace ui
