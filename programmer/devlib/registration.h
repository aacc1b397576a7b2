#pragma once
// Registration of the device-library classes with the stream registry.

namespace programmer {

void registerDevLibClasses();

} // namespace programmer
