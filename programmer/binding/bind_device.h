#pragma once
// Binding the selected device into the kernel just read from its family file, and what the
// device group attaches to the kernel afterwards.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/kernel/kernel.h"

#include <span>
#include <string>

namespace programmer {

// Loads the D object of the device's device-code id from the family file, links it into kernel
// (pins, variables, compiled functions, blocks) and makes it the kernel's device; the kernel
// remembers the file and the C-function table, and the command layer gets a view of the functions
// (resident downloads and starts, function images). A refused device leaves error with the text to
// show and the kernel as read: tables empty, its own option block, no device,
// no functions in the view.
bool bindDeviceCode(TKernel& kernel, const DevRecordT& device, const framework::TResourceFile& familyFile,
                    std::span<CFunction> cFunctions, std::string& error);

// The fuse buffer of a logic or POF family, for the current kernel.
void setKernelAuxBuffer(KernelAuxBuffer* buffer);
KernelAuxBuffer* kernelAuxBuffer();

} // namespace programmer
