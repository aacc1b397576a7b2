#pragma once
// Finding a device by its vendor and device names, as a project names it.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/dev_record.h"

namespace programmer {

// Fills the record's numbers from the device its names name in the library's
// "AllDevice"; every vendor of that exact name is tried and the last success wins.
// False, the record untouched, when none matches. The library file in use before the
// call is in use again after it.
bool findDeviceByName(const framework::TResourceFile& file, DevRecordT& record);

} // namespace programmer
