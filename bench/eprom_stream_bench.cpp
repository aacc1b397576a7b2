// TEPROMGroup's byte stream over the link into the register-level simulator, on the sample files,
// trace off and no operator services installed: a program pass then a verify pass, and a read;
// bytes per second count device bytes.
#include "sim_link.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "groups/base/group_state.h"
#include "groups/base/operation_modes.h"
#include "groups/factory/group_factory.h"
#include "groups/memory/mem_group.h"
#include "groups/module_state.h"
#include "groups/options/current_records.h"
#include "programmer/commands/command_state.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/find_device.h"
#include "programmer/kernel/kernel.h"
#include "tests/simulator/temp_home.h"
#include "tools/rez/registration.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The sample device on the powered socket with its chip, the range its whole size.
struct Setup {
    Setup(const char* device, const char* kind)
    {
        for (const char* name : {"dev.rez", "GAA____.rez"})
            std::filesystem::copy_file(std::string(VOSKAR_SAMPLE_DIR) + "/" + name, home.file(name));
        buffers::setHomeDir(home.path());
        tools::registerKnownClasses();
        groups::resetModuleState();
        simulator::SocketSetup chip;
        chip.kind = kind;
        link.provider.programmer.firmware().insertChip(chip);
        std::string error;
        auto library = framework::TResourceFile::open(home.file("dev.rez"), error);
        programmer::DevRecordT record;
        record.vendor = "AMD";
        record.device = device;
        ok = library && programmer::findDeviceByName(*library, record);
        programmer::currentDevRecord() = record;
        ok = ok && groups::createDeviceGroup() && group().powerOnCheck() == 1;
    }
    ~Setup()
    {
        if (ok)
            group().powerOff();
        groups::resetModuleState();
        programmer::setFunctionView(nullptr);
        programmer::installKernel(nullptr);
    }
    static groups::TMemGroup& group() { return dynamic_cast<groups::TMemGroup&>(*groups::currentGroup()); }

    // The sample library and the EPROM family file.
    testsim::TempHome home;
    benchlink::Link link;
    bool ok = false;
};

const char* kindOf(std::int64_t bytes) { return bytes == 0x80000 ? "27c040" : "27c256"; }
const char* deviceOf(std::int64_t bytes) { return bytes == 0x80000 ? "AM27C040" : "AM27C256"; }

void EpromProgramVerify(benchmark::State& state)
{
    Setup setup(deviceOf(state.range(0)), kindOf(state.range(0)));
    if (!setup.ok) {
        state.SkipWithError("the sample device did not build");
        return;
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    groups::deviceBuffer().write(data.data(), 0, static_cast<std::int32_t>(data.size()));
    for (auto _ : state) {
        if (setup.group().doOperation(groups::DG_MODE_PROGRAM, "Programming...") != 1 ||
            setup.group().doOperation(groups::DG_MODE_VERIFY, "Verifying...") != 1)
            state.SkipWithError("the stream failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EpromProgramVerify)->Arg(32768)->Arg(524288)->Unit(benchmark::kMillisecond);

void EpromRead(benchmark::State& state)
{
    Setup setup(deviceOf(state.range(0)), kindOf(state.range(0)));
    if (!setup.ok) {
        state.SkipWithError("the sample device did not build");
        return;
    }
    for (auto _ : state) {
        if (setup.group().doOperation(groups::DG_MODE_READ, "Reading...") != 1)
            state.SkipWithError("the stream failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EpromRead)->Arg(524288)->Unit(benchmark::kMillisecond);

} // namespace
