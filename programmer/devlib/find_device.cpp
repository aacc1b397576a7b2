/*
 * Looks up a device by exact vendor name and copies its numbers into the caller's record,
 * switching the shared library file for the duration.
 */
#include "programmer/devlib/find_device.h"

#include "programmer/devlib/library_state.h"
#include "programmer/devlib/vendor.h"

namespace programmer {

bool findDeviceByName(const framework::TResourceFile& file, DevRecordT& record)
{
    auto obj = file.get("AllDevice");
    auto* vendors = dynamic_cast<TVendorCollection*>(obj.get());
    if (!vendors)
        return false;
    // Saves the file before it is replaced below and puts it back on every way out, including an
    // exception.
    struct RestoreLibrary {
        const framework::TResourceFile* previous = devLib().libraryFile;
        ~RestoreLibrary() { devLib().libraryFile = previous; }
    } restore;
    devLib().libraryFile = &file;
    bool found = false;
    for (std::int32_t i = 0; i < vendors->count(); ++i) {
        TVendor& vendor = vendors->item(i);
        if (vendor.name != record.vendor)
            continue;
        // No break after a match, so later vendors of the same name are searched too.
        if (auto device = vendor.findDevice(record.device)) {
            copyDeviceNumbers(record, *device);
            found = true;
        }
    }
    return found;
}

} // namespace programmer
