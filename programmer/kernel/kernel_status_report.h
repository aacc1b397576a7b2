#pragma once
// Reading the kernel status at the end of an operation, and the texts that name its codes.
#include <cstdint>

namespace programmer {

// With the status word at 0, first waits 10000 in the programmer and tests for an over-current
// (which may set 2); then the status word.
std::int16_t kernelStatus();

// The text of a status code 0 to 28 ("" for 0); null for any other code, which the caller
// shows as "Error code = %d".
const char* kernelStatusText(int code);

// The texts algorithm code logs by number (0 to 2); null for any other number.
const char* algorithmLogText(int n);

} // namespace programmer
