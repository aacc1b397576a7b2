// drawView of a 78 x 12 view, with the flush that runs at most once a clock tick.
#include "framework/app/program.h"
#include "framework/drivers/memory_driver.h"
#include "framework/views/window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace framework;

class Pane : public TView {
public:
    explicit Pane(const TRect& r) : TView(r) {}
    void draw() override
    {
        TDrawBuffer b(size.x);
        for (int y = 0; y < size.y; ++y) {
            b.moveChar(0, static_cast<std::uint8_t>('a' + (y + turn) % 26), mapColor(6), size.x);
            writeLine(0, y, size.x, 1, b);
        }
        ++turn;
    }
    int turn = 0;
};

TProgInit deskOnly()
{
    TProgInit init;
    init.createDeskTop = [](TRect r) {
        r.a.y = 1;
        r.b.y -= 1;
        return new TDeskTop(r);
    };
    return init;
}

void drawLoop(benchmark::State& state, std::uint32_t ticksPerCall)
{
    platform::FakeTickClock clock;
    MemoryDriver term(clock);
    TApplication app(term, clock, deskOnly());
    auto* w = new TWindow({0, 0, 80, 14}, "Bench", 1);
    auto* pane = new Pane({1, 1, 79, 13});
    w->insert(pane);
    TProgram::deskTop->insert(w);
    for (auto _ : state) {
        clock.advance(ticksPerCall);
        pane->drawView();
    }
    state.counters["flushes"] = benchmark::Counter(term.flushes(), benchmark::Counter::kAvgIterations);
}

// Many draws within one tick: one flush a tick, as an operation that only draws sees it.
void BM_DrawViewSameTick(benchmark::State& state) { drawLoop(state, 0); }
// Every draw in a new tick: each one flushes.
void BM_DrawViewEveryTick(benchmark::State& state) { drawLoop(state, 1); }

BENCHMARK(BM_DrawViewSameTick);
BENCHMARK(BM_DrawViewEveryTick);

} // namespace
