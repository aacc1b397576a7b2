#include "ui/devwin/dev_win.h"

#include "ui/devwin/dev_view.h"
#include "ui/devwin/devwin_palette.h"

namespace ui {

TDevWin::TDevWin(TDevView* view) : TWindow({0, 14, 59, 22}, "Device Information", framework::wnNoNumber)
{
    flags = framework::wfMove;
    state &= static_cast<std::uint16_t>(~framework::sfShadow);
    insert(view);
}

framework::TPalette TDevWin::getPalette() const { return kDevWinPalette; }

} // namespace ui
