// The socket's work per packet: pin bytes against a powered memory chip, and a 256-bit shift
// through a register.
#include "powered_chip.h"

#include <benchmark/benchmark.h>

namespace {

void pinBytesOnAMemory(benchmark::State& state)
{
    simulator::Firmware firmware{simulator::SimState{}};
    benchchip::insertPowered(firmware, "eprom", 37);
    std::uint8_t line = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(firmware.pin(static_cast<std::uint8_t>(line * 4 + (line & 1))));
        line = line == 37 ? 10 : static_cast<std::uint8_t>(line + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(pinBytesOnAMemory);

void shiftThroughARegister(benchmark::State& state)
{
    simulator::Firmware firmware{simulator::SimState{}};
    benchchip::insertPowered(firmware, "shift-register", 27);
    for (auto _ : state) {
        for (std::uint8_t b : {std::uint8_t{'X'}, std::uint8_t{84}, std::uint8_t{80}, std::uint8_t{255}})
            firmware.feed(b);
        for (int i = 0; i < 32; ++i)
            firmware.feed(0xA5);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(shiftThroughARegister);

} // namespace
