#pragma once
// Supplies, pin drivers and grounds, and single socket lines.
// The DAC channels: 0 VCC, 1 VHH1A, 2 VHH1B, 3 VHH2.
#include <cstdint>

namespace programmer {

// Codes outside 0 to 255 are limited to that range, in the packet and in the shadow.
bool setDac(int channel, int code);
bool pgmSetDac(int channel, int code); // with its own 1 s time-out

// The channel's driver onto the line (or off it). A channel outside 0 to 3 or a line outside the
// socket sends nothing and fails.
bool setPinDriver(int channel, int line, bool on);
// The driver of the channel onto the line of a pin byte: second byte (pin byte >> 1) + on.
bool setPinDriverByte(int channel, std::uint8_t pinByte, bool on);
// The line's grounds by the ground table; a line without one succeeds with nothing sent.
bool setPinSupply(int line, bool on);

bool sendPinOp(int line, int op);
// Status bit 3 after the line was released and sensed; 0 when the link failed.
int readPinSense(int line);
int readPinOp(int line, int op);
bool readPinLevels(const std::uint8_t* list, std::uint8_t* out);

} // namespace programmer
