// Compiles a synthetic family of 200 interpreted functions of about 2,000 source bytes each,
// mixed as algorithms are: supply connects over 10- to 20-entry pin lists, pin, shift, bit and
// buffer ops, structures nested three deep and pin loops. Reports source bytes per second.
#include "programmer/compiler/compile_function.h"
#include "programmer/devcode/var.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFunctions = 200;
constexpr std::size_t kFunctionBytes = 2000;

Bytes syntheticFunction(std::mt19937& random)
{
    Bytes out;
    std::vector<std::uint8_t> open; // closing op of each open structure
    const auto pick = [&](int n) { return static_cast<std::uint8_t>(random() % static_cast<unsigned>(n)); };
    while (out.size() < kFunctionBytes) {
        const int choice = pick(12);
        if (choice == 0 && open.size() < 3) {
            static constexpr std::uint8_t kOpeners[][2] = {{93, 96}, {97, 99}, {100, 101}, {122, 123}};
            const auto& o = kOpeners[pick(4)];
            if (o[0] == 100)
                out.push_back(100);
            else if (o[0] == 122)
                out.insert(out.end(), {122, pick(4), pick(8)});
            else
                out.insert(out.end(), {o[0], pick(8), pick(6), pick(8)});
            open.push_back(o[1]);
        } else if (choice == 1 && !open.empty()) {
            if (open.back() == 101)
                out.insert(out.end(), {101, pick(8), 0, pick(8)});
            else
                out.push_back(open.back());
            open.pop_back();
        } else {
            switch (choice % 6) {
            case 0: out.insert(out.end(), {5, pick(4), pick(4)}); break;
            case 1: out.insert(out.end(), {6, pick(4), pick(4), 0}); break;
            case 2: out.insert(out.end(), {17, pick(4), pick(3)}); break;
            case 3: out.insert(out.end(), {25, pick(4), pick(4), pick(8), 8, 1}); break;
            case 4: out.insert(out.end(), {68, pick(8), pick(32), 1, static_cast<std::uint8_t>(1 + pick(4))}); break;
            default: out.insert(out.end(), {73, pick(8), 0, pick(8), 0, 4}); break;
            }
        }
    }
    while (!open.empty()) {
        if (open.back() == 101)
            out.insert(out.end(), {101, 0, 0, 1});
        else
            out.push_back(open.back());
        open.pop_back();
    }
    return out;
}

void BM_CompileFamily(benchmark::State& state)
{
    programmer::TKernel kernel(programmer::KernelHeaderT{4, 8, 4, 4, kFunctions, 0, {}, {}});
    programmer::TVar variables[4];
    std::mt19937 random(2026);
    for (int i = 0; i < 4; ++i) {
        variables[i] = programmer::TVar::voltage(static_cast<std::uint16_t>(i), 0, 500, static_cast<std::int8_t>(i), 0);
        kernel.variable(i) = &variables[i];
        kernel.singlePin(i) = static_cast<std::uint8_t>(0x10 + 8 * i);
        auto& list = kernel.pinList(i);
        list[0] = static_cast<std::uint8_t>(10 + 3 * i + 1);
        for (int e = 1; e <= list[0]; ++e)
            list[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(2 * (10 + e));
    }
    std::vector<Bytes> family;
    std::size_t total = 0;
    for (int f = 0; f < kFunctions; ++f) {
        family.push_back(syntheticFunction(random));
        total += family.back().size();
    }
    for (auto _ : state)
        for (int f = 0; f < kFunctions; ++f) {
            const Bytes& code = family[static_cast<std::size_t>(f)];
            const auto result = programmer::compileFunction(kernel, f, code.data(), static_cast<std::uint16_t>(code.size()), 0);
            if (!result.ok)
                state.SkipWithError(result.text().c_str());
            benchmark::DoNotOptimize(kernel.function(f).code.data());
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(total));
}

BENCHMARK(BM_CompileFamily)->Unit(benchmark::kMillisecond);

} // namespace
