#include "framework/app/desktop.h"

#include "framework/views/commands.h"

namespace framework {

TBackground::TBackground(const TRect& bounds, std::uint8_t pattern) : TView(bounds), pattern_(pattern)
{
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TBackground::getPalette() const { return {"\x01", 1}; }

void TBackground::draw()
{
    TDrawBuffer b(size.x);
    b.moveChar(0, pattern_, mapColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds)
{
    growMode = gfGrowHiX | gfGrowHiY;
    background = new TBackground(getExtent(), kDefaultPattern);
    insert(background);
}

void TDeskTop::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmNext) {
        if (current != nullptr && current != background)
            selectNext(false);
        clearEvent(event);
    }
}

} // namespace framework
