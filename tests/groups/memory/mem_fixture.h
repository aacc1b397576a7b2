#pragma once
// The memory-group tests' fixture: the groups' simulator fixture with a home holding a family file
// as GA_____.rez (the fixture family unless a test puts another), the programmer found, and a
// memory group whose checks a test can script.
#include "buffers/buffer.h"
#include "groups/base/group_commands.h"
#include "groups/memory/mem_group.h"
#include "groups/options/current_records.h"
#include "programmer/devcode/var.h"
#include "programmer/interpreter/bit_ops.h"
#include "tests/groups/sample_home_fixture.h"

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

class MemGroupTest : public grouptest::SampleHomeTest {
protected:
    void SetUp() override
    {
        SampleHomeTest::SetUp();
        ScriptedMemGroup::reset();
        useFamily(VOSKAR_MEM_FAMILY);
        connect();
    }
    void TearDown() override
    {
        SampleHomeTest::TearDown();
        ScriptedMemGroup::reset();
    }

    // The family file the next build opens.
    void useFamily(const std::string& path) { copy(path, "GA_____"); }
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
    int program() { return run(groups::DG_CMD_PROGRAM); }
    groups::TMemGroup& group() { return dynamic_cast<groups::TMemGroup&>(*groups::currentGroup()); }
    ScriptedMemGroup& scripted() { return dynamic_cast<ScriptedMemGroup&>(*groups::currentGroup()); }
    // The check items on, every other off; the range and radios as given.
    void setOptions(std::uint32_t checks, std::uint32_t start, std::uint32_t end, std::uint16_t verifyRadio = 2)
    {
        options().checkValues = checks;
        options().num[0] = start;
        options().num[1] = end;
        options().radio[0] = verifyRadio;
    }
    std::uint32_t kernelU32(const std::uint8_t* cell) const { return programmer::loadU32(cell); }

    // The DAC codes of channel 0 sent, in order.
    std::vector<int> vccCodes() const
    {
        std::vector<int> codes;
        for (const auto& p : packets(wire::cmd::kSetDac))
            if (p.size() == 3 && p[1] == 0)
                codes.push_back(p[2]);
        return codes;
    }
    using SampleHomeTest::fillBuffer;
    // Every byte of the device buffer value.
    void fillBuffer(std::uint8_t value)
    {
        buffers::TBuffer& b = groups::deviceBuffer();
        for (std::int32_t a = 0; a < b.size(); ++a)
            b.setByte(a, value);
    }
};

} // namespace memtest
