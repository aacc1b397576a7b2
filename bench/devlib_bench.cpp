// Device library over 200 vendors x 100 devices: opening it with every pool loaded
// (target 50 ms) and one full search pass, match until the first hit and hasMatch after,
// with a fresh text each round so no cache answers (target 5 ms).
#include "bench/generated_library.h"
#include "framework/streams/resource_file.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "programmer/devlib/search.h"
#include "programmer/devlib/vendor.h"
#include "programmer/module_state.h"
#include "tools/rez/library_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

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
    const auto bytes = bench::generatedLibrary();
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
    const auto bytes = bench::generatedLibrary();
    Library lib = openLibrary(bytes);
    int round = 0;
    for (auto _ : state) {
        char text[16];
        std::snprintf(text, sizeof text, "27C%03d", round++ % 1000);   // a new text every round
        programmer::setSearchText(text);
        programmer::TVendorCollection shown(50, 10, false);
        programmer::collectMatchingVendors(*lib.vendors, shown);
        benchmark::DoNotOptimize(shown.count());
    }
    programmer::resetModuleState();
}
BENCHMARK(BM_SearchPass)->Unit(benchmark::kMillisecond);

} // namespace
