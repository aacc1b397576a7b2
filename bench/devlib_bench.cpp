// Device library over 200 vendors x 100 devices: opening it with every pool loaded
// (target 50 ms) and one full search pass, match until the first hit and hasMatch after,
// with a fresh text each round so no cache answers (target 5 ms).
#include "framework/streams/resource_file.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "programmer/devlib/vendor.h"
#include "programmer/module_state.h"
#include "tools/rez/library_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

std::vector<std::uint8_t> generatedLibrary()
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

struct Library {
    std::unique_ptr<framework::TResourceFile> file;
    std::unique_ptr<programmer::TVendorCollection> vendors;
};

Library openLibrary(const std::vector<std::uint8_t>& bytes)
{
    Library lib;
    std::string error;
    lib.file = framework::TResourceFile::fromBytes(bytes, error);
    programmer::devLib().libraryFile = lib.file.get();
    auto obj = lib.file->get("AllDevice");
    lib.vendors.reset(static_cast<programmer::TVendorCollection*>(obj.release()));
    for (std::int32_t i = 0; i < lib.vendors->count(); ++i)
        lib.vendors->item(i).loadPool();
    return lib;
}

void BM_OpenAndLoadEveryPool(benchmark::State& state)
{
    programmer::registerDevLibClasses();
    const auto bytes = generatedLibrary();
    for (auto _ : state) {
        Library lib = openLibrary(bytes);
        benchmark::DoNotOptimize(lib.vendors->count());
    }
    programmer::resetModuleState();
}
BENCHMARK(BM_OpenAndLoadEveryPool)->Unit(benchmark::kMillisecond);

void BM_SearchPass(benchmark::State& state)
{
    programmer::registerDevLibClasses();
    const auto bytes = generatedLibrary();
    Library lib = openLibrary(bytes);
    int round = 0;
    for (auto _ : state) {
        char text[16];
        std::snprintf(text, sizeof text, "27C%03d", round++ % 1000);   // a new text every round
        programmer::setSearchText(text);
        bool matched = false;
        int shown = 0;
        for (std::int32_t i = 0; i < lib.vendors->count(); ++i) {
            programmer::TVendor& v = lib.vendors->item(i);
            const bool hit = matched ? v.hasMatch() : v.match();
            matched = matched || hit;
            shown += hit;
        }
        benchmark::DoNotOptimize(shown);
    }
    programmer::resetModuleState();
}
BENCHMARK(BM_SearchPass)->Unit(benchmark::kMillisecond);

} // namespace
