#pragma once
// The status line: items chosen by the current help context, each a key and a command,
// then a hint for that context.
#include "framework/views/view.h"

#include <string>
#include <vector>

namespace framework {

struct TStatusItem {
    std::string text; // '~' marks the highlighted part; empty: a key without a shown item
    std::uint16_t keyCode = 0;
    std::uint16_t command = 0;
};

struct TStatusDef {
    std::uint16_t min = 0;
    std::uint16_t max = 0xFFFF;
    std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
    // The hint shown after the items for a help context.
    virtual std::string hint(std::uint16_t helpContext) const;
    // Follows the help context of the top view.
    void update();
    const std::vector<TStatusItem>& currentItems() const;
    std::uint16_t shownContext() const { return context_; }

private:
    void findItems();
    int itemAt(TPoint global) const;

    std::vector<TStatusDef> defs_;
    const TStatusDef* items_ = nullptr;
    std::uint16_t context_ = 0;
    int pressed_ = -1;
};

} // namespace framework
