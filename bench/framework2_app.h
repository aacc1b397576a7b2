#pragma once
// A program with only a desktop on the in-memory terminal, for the framework benchmarks.
#include "framework/app/program.h"
#include "framework/drivers/memory_driver.h"

namespace framework::bench {

struct DeskApp {
    platform::FakeTickClock clock;
    MemoryDriver term{clock};
    TApplication app{term, clock, [] {
                         TProgInit init;
                         init.createDeskTop = [](TRect r) { return new TDeskTop(r); };
                         return init;
                     }()};
};

} // namespace framework::bench
