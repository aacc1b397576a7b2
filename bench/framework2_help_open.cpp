// Opening a 2 MB help file at one context and showing its window (target: under 5 ms):
// the index leads to the topic, nothing else is read.
#include "framework2_app.h"

#include "framework/help/help_compiler.h"
#include "framework/help/help_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace framework;

struct BigHelp {
    std::string path = (std::filesystem::temp_directory_path() / ("fwbench" + std::to_string(getpid()) + ".hlp")).string();
    BigHelp()
    {
        std::string source;
        std::string text(480, 'w');
        for (std::size_t i = 40; i < text.size(); i += 7)
            text[i] = ' ';
        for (int ctx = 0; ctx < 4200; ++ctx)
            source += ".topic " + std::to_string(ctx) + " Topic " + std::to_string(ctx) + "\n" + text + "\n\n";
        help::CompileError error;
        auto bytes = help::compileHelp(source, error);
        if (!bytes)
            std::abort();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    ~BigHelp() { std::filesystem::remove(path); }
};

void BM_OpenHelpAtContext(benchmark::State& state)
{
    static BigHelp help;
    bench::DeskApp desk;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(help.path));
    for (auto _ : state) {
        THelpFile file(std::make_unique<std::ifstream>(help.path, std::ios::binary));
        auto* w = new THelpWindow(&file, 3000);
        TProgram::deskTop->insert(w);
        desk.app.display().flush();
        TObject::destroy(w);
    }
}
BENCHMARK(BM_OpenHelpAtContext)->Unit(benchmark::kMillisecond);

} // namespace
