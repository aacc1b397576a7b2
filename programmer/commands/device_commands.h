#pragma once
// The programmer's single-packet commands: socket scan, power, lamps, over-current, settings.
#include <cstdint>

namespace programmer {

inline constexpr std::uint16_t kSocketContactBytes = 12;

bool readSocketContacts(std::uint8_t* out);
bool pgmPowerOff();
// n = 0, 1, 2 lights the busy, fail or pass lamp; any other n puts every lamp out.
bool setStatusLamp(int n);
// False with status KST_OVER_CURRENT when the programmer reports an over-current.
bool checkOverCurrent();
bool sendCmdV(std::uint8_t a, std::uint8_t b);
bool setDriveLevel(int n);
bool setInputControl(std::uint8_t b);
bool sendRawBytes(const std::uint8_t* buffer, std::uint16_t n);
void setStreamTimeout(std::uint32_t seconds);
void programmerIdle();
void linkRecover();

} // namespace programmer
