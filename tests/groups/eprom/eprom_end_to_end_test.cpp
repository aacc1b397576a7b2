// The sample stream families end to end: a device of the sample library built through the
// factory on the simulated programmer, programmed, verified and read back through the
// dispatcher, the chip's contents kept in the state file.
#include "eprom_fixture.h"

#include "groups/base/group_commands.h"
#include "groups/options/option_bits.h"
#include "simulator/state_file.h"
#include "tests/param_name.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace {

using namespace eprom;

struct EndToEndCase {
    const char* name;
    const char* vendor;
    const char* device;
    const char* kind;
    std::size_t bytes;
    bool eraseFirst; // an EEPROM holding old data, erased through the stream first
};

void PrintTo(const EndToEndCase& c, std::ostream* out) { *out << c.name; }

class EpromFamilyEndToEnd : public EpromTest, public ::testing::WithParamInterface<EndToEndCase> {};

TEST_P(EpromFamilyEndToEnd, ProgramVerifyAndReadBack)
{
    const EndToEndCase& c = GetParam();
    connect();
    ASSERT_TRUE(select(c.vendor, c.device));
    auto setup = testsim::chip(c.kind);
    if (c.eraseFirst)
        setup.contents.assign(c.bytes, 0x00);
    ASSERT_TRUE(sim.firmware().insertChip(setup));
    const auto data = pattern(c.bytes);
    fillBuffer(data);

    if (c.eraseFirst) {
        services.queueBoxAnswer(ui::kCmOK);
        EXPECT_EQ(command(groups::DG_CMD_ERASE), 1);
        EXPECT_EQ(takeLog(), (std::vector<std::string>{"Erasing...", "PreErasing...", "Erasing...",
                                                       "Blank checking...", "Erase complete."}));
        EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(c.bytes, 0xFF));
    }
    EXPECT_EQ(command(groups::DG_CMD_PROGRAM), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Blank checking...", "Programming...", "Verifying at 5",
                                                   "Programming complete."}));
    EXPECT_EQ(chipContents(), data);

    EXPECT_EQ(command(groups::DG_CMD_VERIFY), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Verifying at 5", "Verify complete."}));

    fillBuffer(std::vector<std::uint8_t>(c.bytes, 0x00));
    EXPECT_EQ(command(groups::DG_CMD_READ), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Reading...", "Read complete."}));
    EXPECT_EQ(bufferBytes(c.bytes), data);
    const auto files = services.callsOf(Kind::SetDevViewFile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, "Read From Device");
    const auto sums = services.callsOf(Kind::SetDevViewChecksum);
    ASSERT_FALSE(sums.empty());
    EXPECT_EQ(sums.back().a, std::accumulate(data.begin(), data.end(), 0u));

    EXPECT_EQ(successes, c.eraseFirst ? 4 : 3);
    EXPECT_EQ(sim.firmware().lamp(), wire::kLampPass);
    EXPECT_TRUE(sim.violations().empty());
    std::ostringstream diag;
    ASSERT_TRUE(simulator::saveState(home.path(), sim.firmware().state(), diag)) << diag.str();
    EXPECT_EQ(simulator::loadState(home.path(), diag).socket.contents, data);
}

// The unit-loop EEPROM of family 0: programmed, protected, then refusing a second program (with no
// blank check to find the old data and erase it first) until it is erased.
TEST_F(EpromFamilyEndToEnd, At28c256ProtectsAndErases)
{
    connect();
    ASSERT_TRUE(select("ATMEL", "AT28C256"));
    insert("28c256");
    // The unit loop takes a kernel function a byte: the first 2 KB keep the test short.
    constexpr std::size_t kBytes = 0x800;
    options().num[1] = kBytes - 1;
    const auto cells = [this] {
        const auto all = chipContents();
        return std::vector<std::uint8_t>(all.begin(), all.begin() + kBytes);
    };
    const auto data = pattern(kBytes);
    fillBuffer(data);
    EXPECT_EQ(command(groups::DG_CMD_PROGRAM), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Blank checking...", "Programming...", "Verifying at 5",
                                                   "Programming complete."}));
    EXPECT_EQ(cells(), data);

    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(command(groups::DG_CMD_SECURE), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Memory protecting...", "Memory Protect complete."}));

    std::vector<std::uint8_t> other(data.size());
    std::transform(data.begin(), data.end(), other.begin(), [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
    fillBuffer(other);
    // Without the blank check nothing finds the old data, so nothing erases it first.
    options().checkValues &= ~groups::DG_MOPT_BLANK_CHECK;
    EXPECT_EQ(command(groups::DG_CMD_PROGRAM), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Program Error !"});
    takeLog();
    EXPECT_EQ(cells(), data);

    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(command(groups::DG_CMD_ERASE), 1);
    EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(0x8000, 0xFF));
    takeLog();
    EXPECT_EQ(command(groups::DG_CMD_BLANK_CHECK), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Blank checking...", "Blank check complete."}));
    EXPECT_TRUE(sim.violations().empty());
}

// Every device of the sample library in a stream family builds its group through the factory,
// without a box.
TEST_F(EpromFamilyEndToEnd, EverySampleDeviceBuildsItsGroup)
{
    const std::vector<std::pair<const char*, const char*>> devices = {
        {"AMD", "AM27C64"},    {"AMD", "AM27C128"},     {"AMD", "AM27C256"},  {"AMD", "AM27C040"},
        {"AMD", "AM27C1024"},  {"ATMEL", "AT27C256R"},  {"ATMEL", "AT28C64B"}, {"GENERIC", "28C256"},
        {"NATIONAL", "NM27C256"},
    };
    for (const auto& [vendor, device] : devices) {
        services.clear();
        ASSERT_TRUE(select(vendor, device)) << device;
        EXPECT_TRUE(services.callsOf(Kind::Box).empty()) << device;
        EXPECT_EQ(groups::currentGroup()->deviceRecord().device, device);
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, EpromFamilyEndToEnd,
                         ::testing::Values(EndToEndCase{"AM27C256", "AMD", "AM27C256", "27c256", 0x8000, false},
                                           EndToEndCase{"AM27C64", "AMD", "AM27C64", "27c64", 0x2000, false},
                                           EndToEndCase{"AT28C64B", "ATMEL", "AT28C64B", "28c64", 0x2000, true},
                                           EndToEndCase{"AM27C1024", "AMD", "AM27C1024", "27c1024", 0x20000, false},
                                           EndToEndCase{"Generic28C256", "GENERIC", "28C256", "28c256", 0x8000, true}),
                         testnames::printed);

} // namespace
