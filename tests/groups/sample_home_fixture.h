#pragma once
// The groups' simulator fixture: the simulated programmer on LPT1, the recording stand-in (which
// can run a step when a box shows), a temporary home directory for the library and family
// files, and every module put back before and after each test. A device is chosen by its names
// from the home's dev.rez and built through the factory; a device command runs through the
// dispatcher, counted or with its log lines kept.
#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "groups/base/group_commands.h"
#include "groups/base/group_state.h"
#include "groups/factory/group_factory.h"
#include "groups/module_state.h"
#include "groups/options/current_records.h"
#include "programmer/commands/link_test.h"
#include "programmer/devcode/registration.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/find_device.h"
#include "programmer/devlib/registration.h"
#include "programmer/family/registration.h"
#include "programmer/kernel/kernel.h"
#include "tests/buffers/fileio_fixture.h"
#include "tests/groups/box_step_services.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"
#include "tests/simulator/chip_setup.h"
#include "tests/simulator/temp_home.h"
#include "wire/wire_protocol.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grouptest {

class SampleHomeTest : public testlink::SimLinkTest {
protected:
    using Kind = ui::RecordedCall::Kind;

    void SetUp() override
    {
        SimLinkTest::SetUp();
        programmer::registerDevCodeClasses();
        programmer::registerKernelClass();
        programmer::registerVersionClass();
        programmer::registerDevLibClasses();
        resetModules();
        buffers::setHomeDir(home.path());
    }
    void TearDown() override
    {
        resetModules();
        SimLinkTest::TearDown();
    }
    static void resetModules()
    {
        groups::resetModuleState();
        programmer::setFunctionView(nullptr);
        programmer::installKernel(nullptr);
    }

    // The resource file from as name.rez in the home.
    void copy(const std::string& from, const std::string& name)
    {
        std::filesystem::copy_file(from, home.file((name + ".rez").c_str()),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The device of the home's library as the current record; false when the library lacks it.
    bool choose(const char* vendor, const char* device)
    {
        std::string error;
        auto library = framework::TResourceFile::open(home.file("dev.rez"), error);
        if (!library)
            return false;
        programmer::DevRecordT record;
        record.vendor = vendor;
        record.device = device;
        if (!programmer::findDeviceByName(*library, record))
            return false;
        programmer::currentDevRecord() = record;
        return true;
    }
    // The device chosen and its group built through the factory.
    bool select(const char* vendor, const char* device) { return choose(vendor, device) && groups::createDeviceGroup(); }

    // The programmer with this version text found on LPT1.
    void connect(std::string_view version = wire::kDefaultVersion)
    {
        sim.firmware().setVersion(std::string(version));
        std::int16_t index = 0;
        ASSERT_TRUE(programmer::findProgrammer(index));
    }
    void insert(const char* kind, simulator::ChipParams params = {})
    {
        ASSERT_TRUE(sim.firmware().insertChip(testsim::chip(kind, std::move(params))));
    }
    std::vector<std::uint8_t> chipContents() const { return sim.firmware().state().socket.contents; }

    // The operation options of the current block.
    programmer::OptionRecordT& options() { return groups::currentOptionBlock()->options; }
    // The first n bytes of the device buffer, or all of it.
    static std::vector<std::uint8_t> bufferBytes(std::size_t n)
    {
        std::vector<std::uint8_t> out(n);
        groups::deviceBuffer().read(out.data(), 0, static_cast<std::int32_t>(n));
        return out;
    }
    static std::vector<std::uint8_t> bufferBytes() { return bufferBytes(static_cast<std::size_t>(groups::deviceBuffer().size())); }
    // bytes into the device buffer from its start.
    static void fillBuffer(const std::vector<std::uint8_t>& bytes)
    {
        groups::deviceBuffer().write(bytes.data(), 0, static_cast<std::int32_t>(bytes.size()));
    }
    // A data file chosen in the scripted dialogs and loaded through the dispatcher (a command
    // that counts nothing).
    int loadFile(const std::string& path)
    {
        fileDialogs.chosenPath = path;
        return groups::currentGroup()->executeCommand(groups::DG_CMD_LOAD_FILE);
    }

    void clearRecords()
    {
        sim.clearTrace();
        sim.firmware().clearRecords();
        services.clear();
    }

    // The command through the dispatcher, its log lines (every colour) kept; its counted result.
    int command(std::uint16_t cmd)
    {
        services.clear();
        EXPECT_EQ(groups::currentGroup()->executeCommand(cmd), 1);
        for (const auto& call : services.calls())
            if (call.kind == Kind::Log)
                log.push_back(call.text);
        const bool success = !services.callsOf(Kind::StatCountSuccess).empty();
        EXPECT_NE(success, !services.callsOf(Kind::StatCountFailure).empty());
        successes += success;
        return success ? 1 : 0;
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
    // A device command through the dispatcher; 1 when it was counted a success.
    int run(std::uint16_t cmd)
    {
        const std::size_t before = services.callsOf(Kind::StatCountSuccess).size();
        EXPECT_EQ(groups::currentGroup()->executeCommand(cmd), 1);
        return services.callsOf(Kind::StatCountSuccess).size() > before ? 1 : 0;
    }
    // Log lines of every colour, in order.
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (const auto& c : services.callsOf(Kind::Log))
            lines.push_back(c.text);
        return lines;
    }
    // How often a function with a 'V' marker ran (DEVINIT 'I' 'N', LOAD 'L' 'D', PROGRAM 'P' 'G',
    // PROTECT 'P' 'R', DEVRESET 'R' 'S', ERASE 'E' 'R', SECU 'S' 'C', FileToCfg 'F' 'C').
    std::size_t markers(std::uint8_t a, std::uint8_t b) const
    {
        std::size_t n = 0;
        for (const auto& p : packets(wire::cmd::kCmdV))
            n += p == std::vector<std::uint8_t>{wire::cmd::kCmdV, a, b};
        return n;
    }
    std::size_t resets() const { return markers('R', 'S'); }

    BoxStepServices services;
    testing_fileio::ScriptedDialogs fileDialogs;
    testsim::TempHome home;
    std::vector<std::string> log;
    int successes = 0;
};

} // namespace grouptest
