#pragma once
// A framed, movable group: frame, number, shadow, zoom, close, keyboard and mouse
// move and resize.
#include "framework/views/group.h"

#include <string>

namespace framework {

class TFrame;
class TScrollBar;

// Window flags.
inline constexpr std::uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
inline constexpr short wnNoNumber = 0;

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string title, short number);

    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    void sizeLimits(TPoint& min, TPoint& max) const override;
    TPalette getPalette() const override;
    virtual void close();
    virtual void zoom();
    // A scroll bar on the frame's right (sbVertical) or bottom edge, inserted into the
    // window; sbHandleKeyboard lets it take its keys.
    TScrollBar* standardScrollBar(std::uint16_t options);

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string title;
    short number;
    WindowPalette palette = WindowPalette::Blue;
    TFrame* frame = nullptr;

protected:
    // Moves or resizes the window: by mouse from event, or by keyboard.
    void dragWindow(TEvent& event, std::uint8_t mode);

private:
    friend class TFrame;
    TRect zoomRect_;
};

} // namespace framework
