#pragma once
// One function-test vector applied to the device in the socket and read back.
#include <cstdint>
#include <vector>

namespace programmer {

// The vector, one character per device pin, pin 1 first: C, D, K, U clock pulses; 0, 1 drive;
// F floats; H, L, Z are expected levels; X takes the X-state (the function 0, 1 or 2).
struct FunTestDataT {
    FunTestDataT(std::int16_t pinCount, std::uint16_t xState);

    std::int16_t pinCount;
    std::uint16_t xState;
    std::vector<char> vector;   // pin count + 1 bytes, ended by a zero
    std::vector<char> result;   // the vector with H, L, Z replaced by what was read
    std::vector<char> readBack; // first read: 0 or 1 per sensed pin
    std::vector<char> markers;  // '^' under each pin that differs, blanks elsewhere
    std::int32_t passed = 1;
};

// False when a send or a read failed (a link time-out leaves status 1) or the pin count is not
// 1 to 48 (nothing sent); the verdict is data.passed.
bool applyVector(FunTestDataT& data);

} // namespace programmer
