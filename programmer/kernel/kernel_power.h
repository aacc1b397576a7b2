#pragma once
// Device power and pin-voltage ramps as the control program drives them: from the current
// kernel's pin lists and the values of kernel variables, each evaluated at the call.
#include <cstdint>

namespace programmer {

class TVar;

// The current kernel's pin list 1 holds the ground pins, list 2 the supply pins; vcc's
// parameter (10 mV units) sets both supply drivers. Fails with nothing sent when there is no
// kernel or it has fewer than three pin lists.
bool switchDevicePower(int mode, const TVar& vcc);

bool rampPinVoltage(std::uint8_t pinByte, TVar& start, TVar& end, TVar& time);
bool raisePinVoltage(std::uint8_t pinByte, bool on, TVar& level, TVar& time);
bool lowerPinVoltage(std::uint8_t pinByte, TVar& level, bool on, TVar& time);
bool stepPinVoltage(std::uint8_t pinByte, TVar& first, TVar& second);

} // namespace programmer
