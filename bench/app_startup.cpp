// The control program from its call to its first complete screen on the in-memory terminal:
// the last status naming AM27C256 restored from a home of the sample data (device library,
// family file, compile and bind), the programmer found on the simulated port, the first draw.
// Quitting is outside the timing. Counter first_screen_ms, target under 100.
#include "bench/sim_link.h"
#include "buffers/module_state.h"
#include "buffers/file_utils.h"
#include "framework/drivers/memory_driver.h"
#include "framework/events/key_codes.h"
#include "framework/module_state.h"
#include "groups/factory/group_factory.h"
#include "groups/module_state.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/module_state.h"
#include "services/module_state.h"
#include "tests/simulator/temp_home.h"
#include "tools/rez/registration.h"
#include "ui/main/control_program.h"
#include "ui/module_state.h"
#include "ui/project/project_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

void resetModules()
{
    ui::resetModuleState();
    groups::resetModuleState();
    programmer::resetModuleState();
    buffers::resetModuleState();
    services::resetModuleState();
    framework::resetModuleState();
}

// The sample data and a last status of AM27C256, written as the program writes it.
struct Home {
    testsim::TempHome dir;
    Home()
    {
        for (const auto& entry : std::filesystem::directory_iterator(VOSKAR_SAMPLE_DIR))
            if (entry.path().extension() == ".rez")
                std::filesystem::copy_file(entry.path(), dir.path() + entry.path().filename().string());
        tools::registerKnownClasses();
        buffers::setHomeDir(dir.path());
        programmer::DevRecordT& record = programmer::currentDevRecord();
        record.vendor = "AMD";
        record.device = "AM27C256";
        record.familyIndex = 1;
        record.codeId = 0x12;
        record.manCode = 0x01;
        record.devCode = 0x10;
        record.reqMask = 1;
        std::string failure;
        if (!groups::createDeviceGroup() || !ui::saveProject(dir.file("voskar.dat"), {"Last status !", "System"}, failure))
            std::abort();
        resetModules();
    }
};

// Standard output (which gets the program's line end) goes nowhere while a run lasts.
class QuietStdout {
public:
    QuietStdout() : saved_(::dup(1))
    {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_;
};

void BM_FirstScreen(benchmark::State& state)
{
    const Home home;
    double totalMs = 0;
    for (auto _ : state) {
        platform::FakeTickClock clock;
        framework::MemoryDriver term{clock};
        benchlink::OneSimulator ports;
        platform::FakeSpeaker speaker;
        const auto start = std::chrono::steady_clock::now();
        double ms = 0;
        term.call([&] {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (term.find("Device : AMD AM27C256").x < 0)
                state.SkipWithError("the first screen shows no AM27C256");
        });
        term.key(0x2D00, framework::kbAltShift);
        {
            QuietStdout quiet;
            ui::runControlProgram({home.dir.path()}, ports, clock, speaker, term);
        }
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        resetModules();
    }
    state.counters["first_screen_ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
