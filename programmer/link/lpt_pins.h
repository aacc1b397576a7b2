#pragma once
// Single socket lines on the pin channel: one-bit answers and counted pin lists.
// A counted pin list is a byte count followed by that many pin bytes; entries of 252 or more are
// placeholders and are never sent.
#include <cstdint>

namespace programmer {

inline constexpr std::uint8_t kPinPlaceholder = 252;

bool lptReadPinLevel(std::uint8_t& out, std::uint8_t pinByte);

// Sense forms: the answer is status bit 3; the ready waits' results are ignored.
int lptSensePin(std::uint8_t pinByte);      // sends the pin byte with bit 1 set
int lptSensePinAsIs(std::uint8_t pinByte);  // sends the pin byte unchanged
bool lptSensePinTo(std::uint8_t& out, std::uint8_t pinByte); // bit 1 set; result of the last wait

bool lptSendPinList(std::uint8_t offset, const std::uint8_t* list);
// Entry k takes bit k of levels; the walk ends after the first entry whose bit is 1.
bool lptSendPinLevels(const std::uint8_t* levels, const std::uint8_t* list);
// The same, never ending early.
bool lptSendAllPinLevels(const std::uint8_t* levels, const std::uint8_t* list);
// Levels packed least significant bit first, entry 0 in bit 0 of out[0].
bool lptReadPinLevels(std::uint8_t* out, const std::uint8_t* list);

} // namespace programmer
