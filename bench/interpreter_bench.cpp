// The interpreter: run-time ops per second in a loop that sends nothing, and op 0 pin bytes per
// second through the link layer into the register-level simulator (trace off).
#include "sim_link.h"

#include "programmer/interpreter/run_function.h"
#include "programmer/kernel/kernel.h"
#include "programmer/module_state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using benchlink::Link;

void installWith(const std::vector<std::uint16_t>& words)
{
    programmer::KernelHeaderT header;
    header.bufferCount = 2;
    header.functionCount = 1;
    auto kernel = std::make_unique<programmer::TKernel>(header);
    programmer::KernelFunction& f = kernel->function(0);
    f.code = {static_cast<std::uint16_t>(words.size())};
    f.code.insert(f.code.end(), words.begin(), words.end());
    f.defined = true;
    f.length = static_cast<std::uint16_t>(f.code.size());
    programmer::installKernel(std::move(kernel));
}

constexpr std::uint16_t neg(int v) { return static_cast<std::uint16_t>(v); }

// B0 from 0 while below n: op 75, op 57, op 76 each pass.
void CountingLoop(benchmark::State& state)
{
    const auto passes = static_cast<std::uint32_t>(state.range(0));
    installWith({75, 0, 0, 2, static_cast<std::uint16_t>(passes), static_cast<std::uint16_t>(passes >> 16), 5, 57, 0,
                 76, neg(-10)});
    for (auto _ : state) {
        std::fill_n(programmer::kernelBuffer(0), 4, 0);
        benchmark::DoNotOptimize(programmer::runFunction(0));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (3 * passes + 1));
    state.SetLabel("run-time ops");
    programmer::resetModuleState();
}
BENCHMARK(CountingLoop)->Arg(100000);

// n pin bytes by op 0 through the whole link.
void PinBytesThroughTheLink(benchmark::State& state)
{
    Link link;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint16_t> words;
    for (std::size_t k = 0; k < n; ++k) {
        words.push_back(0);
        words.push_back(static_cast<std::uint16_t>(k % 192));
    }
    installWith(words);
    for (auto _ : state)
        if (programmer::runFunction(0) != 1)
            state.SkipWithError("a pin byte did not go out");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.SetLabel("packets");
    programmer::resetModuleState();
}
BENCHMARK(PinBytesThroughTheLink)->Arg(10000);

} // namespace
