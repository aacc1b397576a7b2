#pragma once
// The memory-group tests' fixture: the shared simulator link, the recording stand-in (which can
// run a step when a box shows), a home directory holding a family file as GA_____.rez, and every
// module of the programmer and the groups put back before and after each test.
#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "groups/base/group_commands.h"
#include "groups/base/group_state.h"
#include "groups/factory/group_factory.h"
#include "groups/memory/mem_group.h"
#include "groups/module_state.h"
#include "groups/options/current_records.h"
#include "programmer/commands/link_test.h"
#include "programmer/devcode/registration.h"
#include "programmer/devcode/var.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/family/registration.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/kernel/kernel.h"
#include "services/testing/recording_operator_services.h"
#include "tests/groups/box_step_services.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"
#include "tests/simulator/chip_setup.h"
#include "tests/simulator/temp_home.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace memtest {

using Kind = ui::RecordedCall::Kind;

// Devices of the fixture family (mem_family.txt).
enum : std::uint16_t {
    kSound = 0x01,
    kDirty = 0x02,
    kDirtyNoErase = 0x03,
    kTwelveBits = 0x04,
    kSixteenBits = 0x05,
    kEchoesAddress = 0x06,
    kReadsZero = 0x07,
    kFailsAtFive = 0x08,
    kSound32K = 0x09,
};

using grouptest::BoxStepServices;

// A memory group whose ID check answers from a script, and which binds the verify supplies and
// FileToCfg when asked.
class ScriptedMemGroup final : public groups::TMemGroup {
public:
    using TMemGroup::TMemGroup;
    static std::vector<int> idAnswers; // one a check; 1 once they run out
    static int idChecks;
    static std::vector<std::string> verifyCells;
    static bool bindFileToCfg;
    static void reset()
    {
        idAnswers.clear();
        idChecks = 0;
        verifyCells.clear();
        bindFileToCfg = false;
    }

    int userBreak() const { return userBreak_; }
    int checkID() override
    {
        ++idChecks;
        if (idAnswers.empty())
            return 1;
        const int answer = idAnswers.front();
        idAnswers.erase(idAnswers.begin());
        return answer;
    }

private:
    void bindNames() override
    {
        TMemGroup::bindNames();
        for (std::size_t k = 0; k < verifyCells.size(); ++k)
            if (programmer::TVar* var = bindKernelVariable(verifyCells[k].c_str(), Need::Optional))
                ownBindings().verifyVccCells[k] = &var->parameter;
        if (bindFileToCfg)
            bindFunction(groups::FUN_FileToCfg);
    }
};

inline std::vector<int> ScriptedMemGroup::idAnswers;
inline int ScriptedMemGroup::idChecks = 0;
inline std::vector<std::string> ScriptedMemGroup::verifyCells;
inline bool ScriptedMemGroup::bindFileToCfg = false;

class MemGroupTest : public testlink::SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        programmer::registerDevCodeClasses();
        programmer::registerKernelClass();
        programmer::registerVersionClass();
        resetModules();
        buffers::setHomeDir(home.path());
        useFamily(VOSKAR_MEM_FAMILY);
        sim.firmware().setVersion("VOSKAR-MX: V2.10");
        std::int16_t index = 0;
        ASSERT_TRUE(programmer::findProgrammer(index));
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
        ScriptedMemGroup::reset();
    }

    // The family file the next build opens.
    void useFamily(const char* path)
    {
        std::filesystem::copy_file(path, home.file("GA_____.rez"), std::filesystem::copy_options::overwrite_existing);
    }
    static std::string sampleFile(const char* name) { return std::string(VOSKAR_SAMPLE_DIR) + "/" + name + ".rez"; }

    // Builds the group of a family-0 device through the factory (the scripted class when asked).
    bool build(std::uint16_t codeId, bool scripted = false)
    {
        programmer::DevRecordT& record = programmer::currentDevRecord();
        record.vendor = "TEST";
        record.device = "MEM";
        record.familyIndex = 0;
        record.codeId = codeId;
        record.reqMask = 1;
        if (!scripted)
            return groups::createDeviceGroup();
        std::vector<groups::FamilyRow> rows(groups::familyTable().begin(), groups::familyTable().end());
        rows[0].make = [](const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> file)
            -> std::unique_ptr<groups::TProgramableDevGroup> {
            return std::make_unique<ScriptedMemGroup>(device, std::move(file));
        };
        return groups::createDeviceGroup(rows);
    }
    // A device command through the dispatcher; 1 when it was counted a success.
    int run(std::uint16_t command)
    {
        const std::size_t before = services.callsOf(Kind::StatCountSuccess).size();
        EXPECT_EQ(group().executeCommand(command), 1);
        return services.callsOf(Kind::StatCountSuccess).size() > before ? 1 : 0;
    }
    int program() { return run(groups::DG_CMD_PROGRAM); }
    groups::TMemGroup& group() { return dynamic_cast<groups::TMemGroup&>(*groups::currentGroup()); }
    ScriptedMemGroup& scripted() { return dynamic_cast<ScriptedMemGroup&>(*groups::currentGroup()); }
    programmer::OptionRecordT& options() { return groups::currentOptionBlock()->options; }
    // The check items on, every other off; the range and radios as given.
    void setOptions(std::uint32_t checks, std::uint32_t start, std::uint32_t end, std::uint16_t verifyRadio = 2)
    {
        options().checkValues = checks;
        options().num[0] = start;
        options().num[1] = end;
        options().radio[0] = verifyRadio;
    }
    std::uint32_t kernelU32(const std::uint8_t* cell) const { return programmer::loadU32(cell); }

    // How often a function with a 'V' marker ran (DEVRESET 'R' 'S', ERASE 'E' 'R', PROTECT 'P'
    // 'R', FileToCfg 'F' 'C').
    std::size_t markers(std::uint8_t a, std::uint8_t b) const
    {
        std::size_t n = 0;
        for (const auto& p : packets(wire::cmd::kCmdV))
            n += p == std::vector<std::uint8_t>{wire::cmd::kCmdV, a, b};
        return n;
    }
    std::size_t resets() const { return markers('R', 'S'); }
    // The DAC codes of channel 0 sent, in order.
    std::vector<int> vccCodes() const
    {
        std::vector<int> codes;
        for (const auto& p : packets(wire::cmd::kSetDac))
            if (p.size() == 3 && p[1] == 0)
                codes.push_back(p[2]);
        return codes;
    }
    void clearRecords()
    {
        sim.clearTrace();
        services.clear();
    }
    // Log lines of every colour, in order.
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (const auto& c : services.callsOf(Kind::Log))
            lines.push_back(c.text);
        return lines;
    }
    void fillBuffer(std::uint8_t value)
    {
        buffers::TBuffer& b = groups::deviceBuffer();
        for (std::int32_t a = 0; a < b.size(); ++a)
            b.setByte(a, value);
    }

    BoxStepServices services;
    testsim::TempHome home;
};

} // namespace memtest
