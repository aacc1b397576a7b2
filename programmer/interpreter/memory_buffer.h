#pragma once
// The device memory buffer the run-time buffer ops read and write, and its unit width in bytes.
class TBuffer;

namespace programmer {

// Null detaches it; a width below 1 counts as 1.
void setKernelMemoryBuffer(TBuffer* buffer, int unitWidth);
TBuffer* kernelMemoryBuffer();
int kernelMemoryUnitWidth();

} // namespace programmer
