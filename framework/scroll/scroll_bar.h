#pragma once
// A scroll bar: arrows, page areas and a thumb over a value between min and max. It is
// vertical when one column wide. A change of value is broadcast to the owner with the
// bar as info ("changed"), and so is every press of a mouse button on it ("clicked").
#include "framework/views/commands.h"
#include "framework/views/view.h"

namespace framework {

// Options of TWindow::standardScrollBar.
inline constexpr std::uint16_t sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds, std::uint16_t changedCommand = cmScrollBarChanged,
                        std::uint16_t clickedCommand = cmScrollBarClicked);

    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

    // max becomes at least min and the value is kept between them; a change redraws,
    // a change of value broadcasts.
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }
    void setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }
    void setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }
    // Called when the value changed: broadcasts the changed command.
    virtual void scrollDraw();

    bool vertical() const { return size.x == 1; }

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;
    // Whether the bar takes its keys (it then sees keys after the focused view).
    bool handleKeyboard = false;
    std::uint16_t changedCommand;
    std::uint16_t clickedCommand;

private:
    enum class Part { ArrowBack, PageBack, Thumb, PageForward, ArrowForward, None };
    int length() const { return vertical() ? size.y : size.x; }
    int thumbPos() const;
    Part partAt(TPoint local) const;
    int stepOf(Part part) const;
    void dragThumb(TEvent& event);
    bool handleKey(std::uint16_t keyCode);
};

} // namespace framework
