#pragma once
// The device-group tests' fixture: the groups' simulator fixture with a home holding the probe
// family file as probe.rez, and a family table whose family 0 builds the probe group.
#include "probe_group.h"

#include "tests/groups/sample_home_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace probe {

using Kind = ui::RecordedCall::Kind;

inline constexpr std::uint16_t kPlainDevice = 0x20;       // image 0, a configuration record
inline constexpr std::uint16_t kImageOneDevice = 0x21;    // selects image 1, no configuration
inline constexpr std::uint16_t kMissingFamilyCode = 0x22; // names a missing M object
inline constexpr std::uint16_t kUncompilable = 0x23;      // a function that does not compile

// The probe family file with one change, as "variant.rez" beside it.
inline void editProbe(const testsim::TempHome& home, const std::function<void(framework::TResourceFile&)>& edit)
{
    std::string error;
    auto file = framework::TResourceFile::open(home.file("probe.rez"), error);
    ASSERT_TRUE(file) << error;
    edit(*file);
    framework::TResourceFile variant(home.file("variant.rez"));
    for (const auto& key : file->keys()) {
        const auto bytes = file->objectBytes(key);
        ASSERT_TRUE(variant.putRaw(key, {bytes.begin(), bytes.end()}));
    }
    ASSERT_TRUE(variant.commit(&error)) << error;
}

inline ui::RecordedCall call(Kind kind, std::string text = {}, std::uint32_t a = 0)
{
    ui::RecordedCall recorded{};
    recorded.kind = kind;
    recorded.text = std::move(text);
    recorded.a = a;
    return recorded;
}
inline ui::RecordedCall logCall(LogKind kind, std::string text)
{
    return call(Kind::Log, std::move(text), static_cast<std::uint32_t>(kind));
}

class GroupTest : public grouptest::SampleHomeTest {
protected:
    void SetUp() override
    {
        SampleHomeTest::SetUp();
        ProbeGroup::reset();
        copy(VOSKAR_PROBE_FAMILY, "probe");
        table.assign(groups::familyTable().begin(), groups::familyTable().end());
        table[0] = {0, "probe", "ProbeGroup", makeProbe};
    }
    void TearDown() override
    {
        SampleHomeTest::TearDown();
        ProbeGroup::reset();
    }

    // Builds the probe group for a device of the probe family at a family index.
    bool build(std::uint16_t codeId = kPlainDevice, std::uint16_t familyIndex = 0, std::uint16_t reqMask = 1)
    {
        programmer::DevRecordT& record = programmer::currentDevRecord();
        record.vendor = "PROBE";
        record.device = "P28";
        record.familyIndex = familyIndex;
        record.codeId = codeId;
        record.reqMask = reqMask;
        return groups::createDeviceGroup(table);
    }
    ProbeGroup& group() { return dynamic_cast<ProbeGroup&>(*groups::currentGroup()); }

    std::vector<groups::FamilyRow> table;
};

} // namespace probe
