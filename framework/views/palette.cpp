#include "framework/views/palette.h"

namespace framework {

namespace {

// 1 desktop; 2-7 menu and status line (normal, disabled, shortcut, selected,
// selected disabled, selected shortcut); 8-15 blue, 16-23 cyan, 24-31 gray windows
// (frame passive, frame active, icons, scroll bar page, scroll bar controls,
// scroller normal, scroller selected, reserved); 32-63 dialogs.
constexpr char kApplication[] =
    "\x71"
    "\x70\x78\x74\x20\x28\x24"
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
    "\x70\x7F\x7A\x13\x13\x74\x7E\x7F"
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x07";

} // namespace

TPalette applicationPalette() { return {kApplication, sizeof kApplication - 1}; }

} // namespace framework
