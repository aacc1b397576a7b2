#pragma once
// Menu views: the menu bar and its drop-down boxes. A menu view runs its own modal
// loop while open; its help context is that of its highlighted item.
#include "framework/menus/menu.h"
#include "framework/views/view.h"

#include <memory>

namespace framework {

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);

    std::uint16_t getHelpCtx() const override;
    TPalette getPalette() const override;

    std::shared_ptr<TMenu> menu;
    TMenuView* parentMenu;
    int current = -1;

protected:
    enum class Exit { None, Command, Escape, Left, Right, ToParent, CloseAll };
    struct Result {
        Exit exit = Exit::None;
        std::uint16_t command = 0;
    };
    virtual TRect itemRect(int i) const = 0;
    virtual bool horizontal() const = 0;
    int itemAt(TPoint global) const;
    void step(int delta);
    int findHot(const TEvent& e) const;
    // Opens the submenu of item i below or beside it and runs it.
    Result runSub(int i);
    Result loop(bool openNow);
    const TMenuItem* item(int i) const;
};

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu menu);
    void draw() override;
    void handleEvent(TEvent& event) override;

protected:
    TRect itemRect(int i) const override;
    bool horizontal() const override { return true; }

private:
    std::uint16_t open(int item, bool openNow);
};

class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);
    void draw() override;
    // Size a box needs for menu.
    static TPoint boxSize(const TMenu& menu);

protected:
    TRect itemRect(int i) const override;
    bool horizontal() const override { return false; }
};

// The command of an item anywhere in menu whose key is keyCode; 0 when none.
std::uint16_t findItemKey(const TMenu& menu, std::uint16_t keyCode);

} // namespace framework
