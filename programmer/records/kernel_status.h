#pragma once
// The kernel status word, through which every layer below the device groups reports an error,
// and its severity.
#include <cstdint>

namespace programmer {

enum KernelStatusCode : std::int16_t {
    KST_OK = 0,
    KST_LINK_TIMEOUT = 1,
    KST_OVER_CURRENT = 2,
    KST_BAD_OPCODE = 3,
    KST_NO_FUNCTION = 4,
    KST_MAN_CODE = 5,
    KST_DEV_CODE = 6,
};

void kernelStatusSet(std::int16_t code);
std::int16_t kernelStatusWord();
std::int16_t kernelSubStatus();
void kernelSubStatusSet(std::int16_t severity);
bool linkFailed();

} // namespace programmer
