#pragma once
// The plain JEDEC family on the simulator: the groups' simulator fixture with a home holding the
// sample library and GB_____.rez, a device of it chosen and built, a simple PLD in the socket and
// the AND-NOT file loaded through scripted dialogs.
#include "buffers/buffer.h"
#include "groups/base/group_commands.h"
#include "groups/jedec/jed_log_group.h"
#include "groups/options/current_records.h"
#include "simulator/socket/chips/simple_pld.h"
#include "simulator/socket/placement.h"
#include "tests/buffers/fileio_fixture.h"
#include "tests/groups/sample_home_fixture.h"

#include <string>
#include <vector>

namespace jedectest {

using Kind = ui::RecordedCall::Kind;

inline const std::string kAndNotFile = std::string(VOSKAR_FIXTURE_DIR) + "/and_not_16v8.jed";

struct PldDevice {
    const char* device;
    const char* chip;
    int pins;
};
inline constexpr PldDevice kAtf16v8b{"ATF16V8B", "pld16v8", 20};
inline constexpr PldDevice kAtf22v10c{"ATF22V10C", "pld22v10", 24};

class JedecTest : public grouptest::SampleHomeTest {
protected:
    void SetUp() override
    {
        SampleHomeTest::SetUp();
        for (const char* name : {"dev", "GB_____"})
            copy(std::string(VOSKAR_SAMPLE_DIR) + "/" + name + ".rez", name);
        connect();
    }

    // The device chosen and built, its chip seated as given.
    void start(const PldDevice& device, simulator::ChipParams params = {}, simulator::Placement placement = {})
    {
        ASSERT_TRUE(select("ATMEL", device.device));
        ASSERT_TRUE(sim.firmware().insertChip(testsim::chip(device.chip, std::move(params), std::move(placement))));
        pins = device.pins;
    }

    groups::TJedLogGroup& group() { return dynamic_cast<groups::TJedLogGroup&>(*groups::currentGroup()); }
    const simulator::SimplePld& pld() const
    {
        return dynamic_cast<const simulator::SimplePld&>(*sim.firmware().socket().chip());
    }
    // The socket line under pin p of the seated chip.
    int line(int pin) const { return pin - 1 + (48 - pins) / 2; }
    // Pin 2, VPP in edit mode, in 10 mV.
    int editVolts() const { return sim.firmware().socket().volts(line(simulator::SimplePld::kEditPin)); }

    int pins = 0;
};

// The chip contents of a 16V8-class PLD whose column rows hold the fuse array of fuses (fuse
// 32 p + c is cell (c, p)) and whose stored rows are erased.
inline std::vector<std::uint8_t> pld16v8Contents(const std::vector<std::uint8_t>& fuses)
{
    const simulator::PldKind& kind = *simulator::findPldKind("pld16v8");
    std::vector<std::uint8_t> contents(kind.contentBytes(), 0xFF);
    for (int c = 0; c < kind.columns(); ++c)
        for (int p = 0; p < kind.terms; ++p)
            if (fuses.at(static_cast<std::size_t>(kind.columns() * p + c)) == 0)
                contents[static_cast<std::size_t>(c) * kind.rowBytes(0) + static_cast<std::size_t>(p / 8)] &=
                    static_cast<std::uint8_t>(~(1u << (p % 8)));
    return contents;
}

} // namespace jedectest
