// "Select Device" over 200 vendors x 100 devices on the in-memory terminal: one keystroke
// into the search line through the dialog's event handling (the search, the vendor focus,
// both lists and the info pane redrawn and flushed), counter keystrokes_per_second (target
// at least 200); opening the dialog, the library read, the first search and the first draw
// (target under 20 ms).
#include "programmer/module_state.h"
#include "bench/framework2_app.h"
#include "bench/generated_library.h"
#include "framework/events/key_codes.h"
#include "framework/history/history_store.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "ui/select/dev_input_line.h"
#include "ui/select/sel_dev_dialog.h"
#include "ui/select/vendor_lists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace framework;

// The generated library as a file, as the program opens it.
struct LibraryFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "select_dialog_bench_dev.rez";
    LibraryFile()
    {
        const auto bytes = ::bench::generatedLibrary();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    ~LibraryFile() { std::filesystem::remove(path); }
    std::unique_ptr<TResourceFile> open() const
    {
        std::string error;
        return TResourceFile::open(path.string(), error);
    }
};

ui::TSelDevDialog* openDialog(framework::bench::DeskApp& app, const LibraryFile& library)
{
    auto* d = new ui::TSelDevDialog(library.open());
    app.app.deskTop->insert(d);
    app.app.display().flush();
    return d;
}

void BM_OpenSelectDevice(benchmark::State& state)
{
    programmer::registerDevLibClasses();
    initHistory();
    const LibraryFile library;
    framework::bench::DeskApp app;
    for (auto _ : state) {
        ui::TSelDevDialog* d = openDialog(app, library);
        state.PauseTiming();
        TObject::destroy(d);
        state.ResumeTiming();
    }
    doneHistory();
    programmer::resetModuleState();
}
BENCHMARK(BM_OpenSelectDevice)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state)
{
    programmer::registerDevLibClasses();
    initHistory();
    const LibraryFile library;
    framework::bench::DeskApp app;
    ui::TSelDevDialog* d = openDialog(app, library);
    for (char c : std::string("27C"))
        for (TEvent e = TEvent::key(charKey(static_cast<std::uint8_t>(c))); e.what != evNothing;)
            d->handleEvent(e);
    if (d->searchLine()->text() != "27C" || d->vendorList()->range == 0)
        state.SkipWithError("the keys did not reach the search line");
    // A digit and Backspace by turns: every keystroke changes the text and searches.
    bool typed = false;
    for (auto _ : state) {
        TEvent e = TEvent::key(typed ? kbBack : charKey('1'));
        typed = !typed;
        d->handleEvent(e);
        app.app.display().flush();
    }
    state.counters["keystrokes_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                 benchmark::Counter::kIsRate);
    TObject::destroy(d);
    doneHistory();
    programmer::resetModuleState();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
