// The ncurses driver flushing one changed row to a terminal that writes to a file.
#include "framework/drivers/ncurses_driver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace framework;

void BM_FlushOneRow(benchmark::State& state)
{
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    std::FILE* in = std::fopen("/dev/null", "r");
    std::FILE* out = std::tmpfile();
    if (in == nullptr || out == nullptr) {
        state.SkipWithError("cannot open the files");
        return;
    }
    platform::FakeTickClock clock;
    long bytes = 0;
    {
        NcursesDriver driver(clock, in, out, "xterm-256color");
        Screen screen;
        driver.flush(screen);
        std::fflush(out);
        std::fseek(out, 0, SEEK_END);
        long start = std::ftell(out);
        int turn = 0;
        for (auto _ : state) {
            ++turn;
            for (int x = 0; x < kScreenWidth; ++x)
                screen.at(x, 10) = {static_cast<std::uint8_t>('a' + (turn + x) % 26), 0x1E};
            driver.flush(screen);
        }
        std::fflush(out);
        std::fseek(out, 0, SEEK_END);
        bytes = std::ftell(out) - start;
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    std::fclose(out);
    std::fclose(in);
}

BENCHMARK(BM_FlushOneRow);

} // namespace
