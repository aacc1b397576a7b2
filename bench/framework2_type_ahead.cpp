// One type-ahead step of a sorted list box over 10,000 items whose match is the last
// one (target: under 1 ms).
#include "framework2_app.h"

#include "framework/collections/string_collection.h"
#include "framework/events/key_codes.h"
#include "framework/lists/list_box.h"
#include "framework/views/window.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace framework;

void BM_TypeAheadStep(benchmark::State& state)
{
    bench::DeskApp desk;
    auto* w = new TWindow({0, 0, 60, 20}, "List", 1);
    auto* list = new TSortedListBox({1, 1, 58, 19}, 2, w->standardScrollBar(sbVertical));
    w->insert(list);
    TProgram::deskTop->insert(w);
    auto* items = new TCollection;
    char name[32];
    for (int i = 0; i < 9999; ++i) {
        std::snprintf(name, sizeof name, "DEVICE%05d", i);
        items->insert(new TStringItem(name));
    }
    items->insert(new TStringItem("zilog Z86E21"));
    list->newList(items);
    for (auto _ : state) {
        TEvent step = TEvent::key(charKey('z'));
        list->handleEvent(step);
        benchmark::DoNotOptimize(list->focused);
        state.PauseTiming();
        TEvent clear = TEvent::key(kbCtrlPgUp);
        list->handleEvent(clear);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAheadStep)->Unit(benchmark::kMicrosecond);

} // namespace
