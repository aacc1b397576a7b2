/*
 * Adds the device library's two collections and its device, pool and vendor classes to the one
 * shared stream registry.
 */
#include "programmer/devlib/registration.h"

#include "framework/streams/registry.h"
#include "programmer/devlib/vendor.h"

namespace programmer {

void registerDevLibClasses()
{
    auto& registry = framework::streamRegistry();
    registry.add<TDeviceCollection>();
    registry.add<TVendorCollection>();
    registry.add<TDevice>();
    registry.add<TDevPool>();
    registry.add<TVendor>();
}

} // namespace programmer
