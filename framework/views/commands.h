#pragma once
// Standard command numbers of the framework.
#include <cstdint>

namespace framework {

inline constexpr std::uint16_t cmValid = 0, cmQuit = 1, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
                               cmNext = 7, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13,
                               cmDefault = 14, cmReceivedFocus = 50, cmReleasedFocus = 51,
                               cmScrollBarClicked = 52, cmScrollBarChanged = 53, cmListItemSelected = 56,
                               cmRecordHistory = 60;

// Help contexts the framework itself uses.
inline constexpr std::uint16_t hcNoContext = 0, hcDragging = 1;

} // namespace framework
