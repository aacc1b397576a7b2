#include "programmer/records/kernel_status.h"

namespace programmer {

namespace {

struct KernelStatusState {
    std::int16_t word = KST_OK;
    std::int16_t severity = 0;
};

KernelStatusState state;

} // namespace

void kernelStatusSet(std::int16_t code) { state.word = code; }
std::int16_t kernelStatusWord() { return state.word; }
std::int16_t kernelSubStatus() { return state.severity; }
void kernelSubStatusSet(std::int16_t severity) { state.severity = severity; }
bool linkFailed() { return state.word > 0; }

} // namespace programmer
