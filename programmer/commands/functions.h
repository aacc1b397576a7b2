#pragma once
// Functions resident in the programmer and configuration images.
#include <cstdint>

namespace programmer {

// A stored resident function: id (u16), body length (u16), then the body. Functions whose stored
// code does not hold that send nothing and give status KST_NO_FUNCTION.
bool downloadFunction(int i);
bool downloadResidentFunctions();
bool startResidentFunction(int i);

// image: null (nothing sent, true) or kConfigImageSize bytes.
bool loadConfigImage(const std::uint8_t* image);
bool loadFunctionAsConfigImage(int i);
// The image packet for built-in image k (0 or 1), without a time-out of its own.
bool sendBuiltinConfigImage(int k);
// The image packet for kConfigImageSize bytes, without a time-out of its own.
bool sendConfigImagePacket(const std::uint8_t* image);

} // namespace programmer
