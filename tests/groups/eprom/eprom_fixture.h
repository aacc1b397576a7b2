#pragma once
// The EPROM tests' fixture: the groups' simulator fixture with a home holding the sample library
// and family files (and the fixtures of families 4 and 9).
#include "buffers/buffer.h"
#include "groups/memory/mem_group.h"
#include "groups/options/current_records.h"
#include "tests/groups/sample_home_fixture.h"

#include <string>
#include <vector>

namespace eprom {

using Kind = ui::RecordedCall::Kind;

class EpromTest : public grouptest::SampleHomeTest {
protected:
    void SetUp() override
    {
        SampleHomeTest::SetUp();
        for (const char* name : {"dev", "GA_____", "GAA____", "GAAA___", "GAAB___"})
            copy(std::string(VOSKAR_SAMPLE_DIR) + "/" + name + ".rez", name);
        copy(VOSKAR_WORD_RDCTL_FAMILY, "GAABA__");
        copy(VOSKAR_RDCTL_FAMILY, "GAAF___");
    }

    // A device no library entry names: the record given whole, then built.
    bool selectRecord(std::uint16_t familyIndex, std::uint16_t codeId, std::uint16_t manCode = 0,
                      std::uint16_t devCode = 0)
    {
        programmer::DevRecordT& record = programmer::currentDevRecord();
        record = {};
        record.vendor = "TEST";
        record.device = "T" + std::to_string(codeId);
        record.familyIndex = familyIndex;
        record.codeId = codeId;
        record.manCode = manCode;
        record.devCode = devCode;
        record.reqMask = 1;
        return groups::createDeviceGroup();
    }

    groups::TMemGroup& group() { return dynamic_cast<groups::TMemGroup&>(*groups::currentGroup()); }
};

// n bytes of a pattern no two neighbours share.
inline std::vector<std::uint8_t> pattern(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8) * 13 + 1);
    return bytes;
}

} // namespace eprom
