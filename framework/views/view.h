#pragma once
// The view: a rectangle of the screen that draws itself and handles events.
#include "framework/drawing/draw_buffer.h"
#include "framework/drawing/geometry.h"
#include "framework/events/event.h"
#include "framework/views/object.h"
#include "framework/views/palette.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace framework {

class TGroup;

// State flags.
inline constexpr std::uint16_t sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
                               sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
                               sfDisabled = 0x100, sfModal = 0x200, sfExposed = 0x800;
// Option flags.
inline constexpr std::uint16_t ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
                               ofPreProcess = 0x010, ofPostProcess = 0x020, ofCenterX = 0x100, ofCenterY = 0x200,
                               ofCentered = 0x300;
// Grow modes: which sides follow the owner's bottom-right corner.
inline constexpr std::uint8_t gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
                              gfGrowAll = 0x0F;
// Drag modes.
inline constexpr std::uint8_t dmDragMove = 0x01, dmDragGrow = 0x02;

class TView : public TObject {
public:
    explicit TView(const TRect& bounds);
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry, in the owner's coordinates.
    TRect getBounds() const { return {origin, origin + size}; }
    TRect getExtent() const { return {{0, 0}, size}; }
    void locate(TRect bounds);
    void moveTo(int x, int y) { locate({{x, y}, TPoint{x, y} + size}); }
    void growTo(int x, int y) { locate({origin, origin + TPoint{x, y}}); }
    virtual void changeBounds(const TRect& bounds);
    // New bounds for an owner that changed size by delta.
    void calcBounds(TRect& bounds, TPoint delta) const;
    virtual void sizeLimits(TPoint& min, TPoint& max) const;
    TPoint makeGlobal(TPoint p) const;
    TPoint makeLocal(TPoint p) const;
    bool mouseInView(TPoint global) const { return getExtent().contains(makeLocal(global)); }

    // Drawing.
    virtual void draw();
    void drawView();
    bool exposed() const;
    void writeBuf(int x, int y, int w, int h, const Cell* cells);
    void writeLine(int x, int y, int w, int h, const TDrawBuffer& b);
    void writeChar(int x, int y, std::uint8_t c, std::uint8_t color, int count);
    void writeStr(int x, int y, std::string_view s, std::uint8_t color);
    virtual TPalette getPalette() const { return {}; }
    // Attribute of a colour index, through the palettes of this view and its owners.
    std::uint8_t mapColor(std::uint8_t index) const;

    // Cursor.
    void setCursor(int x, int y);
    void showCursor() { setState(sfCursorVis, true); }
    void hideCursor() { setState(sfCursorVis, false); }

    // State.
    virtual void setState(std::uint16_t flag, bool enable);
    bool getState(std::uint16_t flags) const { return (state & flags) == flags; }
    void show() { if (!(state & sfVisible)) setState(sfVisible, true); }
    void hide() { if (state & sfVisible) setState(sfVisible, false); }
    void select();
    bool focus();
    void makeFirst();
    void putInFrontOf(TView* target);

    // Events.
    virtual void handleEvent(TEvent& event);
    void clearEvent(TEvent& event) { event.what = evNothing; event.message.infoPtr = this; }
    virtual void getEvent(TEvent& event);
    // A fetch that does not wait: evNothing when no event is pending.
    virtual void pollEvent(TEvent& event);
    virtual void putEvent(const TEvent& event);
    // The next mouse event of mask; false once the buttons are released.
    bool mouseEvent(TEvent& event, std::uint16_t mask);
    void keyEvent(TEvent& event);
    virtual std::uint16_t execute() { return 0; }
    virtual void endModal(std::uint16_t command);
    virtual bool valid(std::uint16_t command);
    virtual std::uint16_t getHelpCtx() const;
    void dragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // Data records, byte by byte.
    virtual std::size_t dataSize() const { return 0; }
    virtual void getData(std::span<std::uint8_t> rec);
    virtual void setData(std::span<const std::uint8_t> rec);

    // Every TViewRef to this view shares this cell, which the destructor empties.
    const std::shared_ptr<TView*>& lifeline() const { return life_; }

    // The innermost running modal view (an open menu, a dialog, the program); null before any runs.
    static TView* topView();

    TGroup* owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    std::uint16_t state = sfVisible;
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmDragMove;
    std::uint16_t helpCtx = 0;

protected:
    static void pushTopView(TView* v);
    static void popTopView();

private:
    void moveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, std::uint8_t mode);
    std::shared_ptr<TView*> life_;
};

// Sends a message event to receiver and answers the infoPtr of the view that took
// it (null when none did).
void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info);

} // namespace framework
