/*
 * Keeps one module-wide buffer pointer, which it never frees, together with a unit width of at
 * least 1.
 */
#include "programmer/interpreter/memory_buffer.h"

namespace programmer {

namespace {
TBuffer* memory = nullptr;
int unitWidth = 1;
} // namespace

void setKernelMemoryBuffer(TBuffer* buffer, int width)
{
    memory = buffer;
    unitWidth = width < 1 ? 1 : width;
}

TBuffer* kernelMemoryBuffer() { return memory; }
int kernelMemoryUnitWidth() { return unitWidth; }

} // namespace programmer
