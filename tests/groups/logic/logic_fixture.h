#pragma once
// The logic-group tests' fixture: the groups' simulator fixture with a home holding the logic
// test family as GB_____.rez.
#include "probe_logic_group.h"

#include "groups/base/group_commands.h"
#include "groups/jedec/jed_log_group.h"
#include "groups/options/current_records.h"
#include "tests/groups/sample_home_fixture.h"

#include <string>
#include <vector>

namespace logictest {

using Kind = ui::RecordedCall::Kind;

// Devices of the test family (logic_family.txt).
enum : std::uint16_t {
    kProbeDevice = 0x50,
    kWalking = 0x51,
    kRowOneUnused = 0x52,
    kLoadFailsAtRowOne = 0x53,
    kReadsZeros = 0x54,
    kManyRows = 0x55,
};

class LogicGroupTest : public grouptest::SampleHomeTest {
protected:
    void SetUp() override
    {
        SampleHomeTest::SetUp();
        ProbeLogicGroup::reset();
        copy(VOSKAR_LOGIC_FAMILY, "GB_____");
        connect();
    }
    void TearDown() override
    {
        SampleHomeTest::TearDown();
        ProbeLogicGroup::reset();
    }

    // Builds the group of a family-19 device through the factory: the probe, or the family's
    // own class.
    bool build(std::uint16_t codeId)
    {
        programmer::DevRecordT& record = programmer::currentDevRecord();
        record.vendor = "TEST";
        record.device = "LOGIC";
        record.familyIndex = groups::TJedLogGroup::kFamilyIndex;
        record.codeId = codeId;
        record.reqMask = 1;
        if (codeId != kProbeDevice)
            return groups::createDeviceGroup();
        std::vector<groups::FamilyRow> rows(groups::familyTable().begin(), groups::familyTable().end());
        rows[groups::TJedLogGroup::kFamilyIndex].make = makeProbeLogic;
        return groups::createDeviceGroup(rows);
    }
    groups::TLogicGroup& group() { return dynamic_cast<groups::TLogicGroup&>(*groups::currentGroup()); }
    ProbeLogicGroup& probe() { return dynamic_cast<ProbeLogicGroup&>(*groups::currentGroup()); }
    groups::TJedLogGroup& jedec() { return dynamic_cast<groups::TJedLogGroup&>(*groups::currentGroup()); }
    void setOptions(std::uint32_t checks, std::uint16_t voltage = 2, std::uint16_t display = 0)
    {
        options().checkValues = checks;
        options().radio = {};
        options().radio[0] = voltage;
        options().radio[1] = display;
    }
    // The log lines and box texts in order, a box as "box: " and its text.
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (const auto& c : services.calls())
            if (c.kind == Kind::Log)
                out.push_back(c.text);
            else if (c.kind == Kind::Box)
                out.push_back("box: " + c.text);
        return out;
    }
    std::size_t loads() const { return markers('L', 'D'); }
};

} // namespace logictest
