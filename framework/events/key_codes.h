#pragma once
// Key words: scan code << 8 | character code, as the PC keyboard reports them.
#include <cstdint>

namespace framework {

inline constexpr std::uint16_t kbEsc = 0x011B, kbEnter = 0x1C0D, kbBack = 0x0E08, kbTab = 0x0F09,
                               kbShiftTab = 0x0F00, kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00,
                               kbRight = 0x4D00, kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900,
                               kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300, kbCtrlPgUp = 0x8400,
                               kbCtrlPgDn = 0x7600, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400,
                               kbF1 = 0x3B00, kbF10 = 0x4400, kbF11 = 0x5700, kbF12 = 0x5800,
                               kbShiftF1 = 0x5400, kbCtrlF1 = 0x5E00, kbAltF1 = 0x6800,
                               kbAlt1 = 0x7800, kbAlt0 = 0x8100, kbSpace = 0x3920;

// Function key n (1..12).
constexpr std::uint16_t kbF(int n) { return n <= 10 ? static_cast<std::uint16_t>(kbF1 + (n - 1) * 0x100) : (n == 11 ? kbF11 : kbF12); }
constexpr std::uint16_t kbAltF(int n) { return static_cast<std::uint16_t>(kbAltF1 + (n - 1) * 0x100); }
constexpr std::uint16_t kbCtrlF(int n) { return static_cast<std::uint16_t>(kbCtrlF1 + (n - 1) * 0x100); }
constexpr std::uint16_t kbShiftF(int n) { return static_cast<std::uint16_t>(kbShiftF1 + (n - 1) * 0x100); }

// Modifier flags of a key event.
inline constexpr std::uint16_t kbShift = 0x0003, kbCtrlShift = 0x0004, kbAltShift = 0x0008;

// US keyboard scan code of a printable ASCII character; 0 for anything else.
std::uint8_t scanCodeOf(std::uint8_t c);
// Alt + key word for a letter or digit (either case); 0 when c has none.
std::uint16_t altCode(std::uint8_t c);
// The letter or digit whose Alt word is code; 0 when none.
std::uint8_t altCodeChar(std::uint16_t code);
// Printable key word for a code page 437 byte.
std::uint16_t charKey(std::uint8_t c);

// Ctrl letters as cursor keys: S D E X arrows, A Home, F End, G Del, V Ins, R PgUp,
// C PgDn, H Backspace; any other word is answered unchanged.
std::uint16_t ctrlToArrow(std::uint16_t keyCode);

} // namespace framework
