#include "ui/memedit/addr_indicator.h"

#include "ui/edit_panes.h"

#include <algorithm>

namespace ui {

using namespace framework;

TPalette TAddrIndicator::getPalette() const { return kEditIndicatorPalette; }

void TAddrIndicator::draw()
{
    TDrawBuffer b(size.x);
    const std::uint8_t colour = mapColor(1);
    b.moveChar(0, ' ', colour, size.x);
    const auto address = static_cast<std::uint32_t>(model_.top() + model_.cursor);
    const std::string text = "Cursor Address : " + editAddressText(address, model_.radix);
    b.moveStr(std::max(size.x - static_cast<int>(text.size()), 0), text, colour);
    writeLine(0, 0, size.x, 1, b);
}

} // namespace ui
