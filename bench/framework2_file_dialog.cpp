// Opening the file dialog on 10,000 files and 500 directories: read, filter, sort and
// the first draw (target: under 50 ms).
#include "framework2_app.h"

#include "framework/filedlg/file_dialog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace framework;

struct BigDirectory {
    std::string path;
    BigDirectory()
    {
        std::string t = (std::filesystem::temp_directory_path() / "fwbenchXXXXXX").string();
        if (mkdtemp(t.data()) == nullptr)
            std::abort();
        path = t + "/";
        char name[32];
        for (int i = 0; i < 10000; ++i) {
            std::snprintf(name, sizeof name, "File%05d.%s", (i * 7919) % 10000, i % 2 ? "jed" : "bin");
            std::ofstream(path + name) << "x";
        }
        for (int i = 0; i < 500; ++i) {
            std::snprintf(name, sizeof name, "dir%03d", (i * 31) % 500);
            std::filesystem::create_directory(path + name);
        }
    }
    ~BigDirectory() { std::filesystem::remove_all(path); }
};

void BM_OpenFileDialog(benchmark::State& state)
{
    static BigDirectory dir;
    bench::DeskApp desk;
    for (auto _ : state) {
        auto* d = new TFileDialog(dir.path + "*.*", "Open", "~N~ame", fdOpenButton, 1);
        TProgram::deskTop->insert(d);
        desk.app.display().flush();
        benchmark::DoNotOptimize(d->fileList()->range);
        TObject::destroy(d);
    }
}
BENCHMARK(BM_OpenFileDialog)->Unit(benchmark::kMillisecond);

} // namespace
