#pragma once
// The device library the benchmarks search: 200 vendors of 100 devices each, every type,
// names of three prefixes.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/device.h"
#include "tools/rez/library_writer.h"

#include <cstdio>
#include <vector>

namespace bench {

inline std::vector<std::uint8_t> generatedLibrary()
{
    tools::LibraryWriter writer;
    std::string error;
    for (int v = 0; v < 200; ++v) {
        char vendor[24];
        std::snprintf(vendor, sizeof vendor, "VENDOR%03d", v);
        writer.addVendor(vendor, error);
        for (int d = 0; d < 100; ++d) {
            programmer::TDevice device;
            char name[24];
            std::snprintf(name, sizeof name, "%02dC%03d-%02d", 27 + d % 3, v, d);
            device.name = name;
            device.type = d % 4;
            device.manCode = static_cast<std::uint16_t>(v);
            device.devCode = static_cast<std::uint16_t>(d);
            writer.addDevice(device, error);
        }
    }
    framework::TResourceFile file;
    writer.writeTo(file, error);
    return file.image();
}

} // namespace bench
