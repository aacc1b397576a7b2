// The hardware self test's sequences at primitive level, on an empty socket: each driver and
// ground reaches exactly the lines of its list and moves no other line.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"
#include "programmer/primitives/dac_code.h"
#include "tests/param_name.h"

#include <algorithm>
#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

std::vector<int> range(int first, int last, int step = 1)
{
    std::vector<int> lines;
    for (int line = first; line <= last; line += step)
        lines.push_back(line);
    return lines;
}

struct DriverOption {
    const char* name;
    std::vector<int> lines;
    int channel;         // -1 for the TTL option and the grounds
    std::uint8_t ground; // the ground command, or 0
};

void PrintTo(const DriverOption& row, std::ostream* out) { *out << row.name; }

std::vector<DriverOption> driverOptions()
{
    std::vector<int> virtualLines = {2};
    for (int line : range(8, 35))
        virtualLines.push_back(line);
    virtualLines.push_back(40);
    virtualLines.push_back(44);
    return {
        {"Ttl", range(0, 47), -1, 0},
        {"Vcc", {24, 33, 35, 37, 39, 43, 45}, 0, 0},
        {"Vhh1a", range(1, 47, 2), 1, 0},
        {"Vhh1b", range(0, 46, 2), 2, 0},
        {"Vhh2", range(0, 47), 3, 0},
        {"RelayGround", {14, 23, 33}, -1, 0x1D},
        {"VirtualGround", virtualLines, -1, 0x1E},
    };
}

class SelfTestOption : public SocketLinkTest, public ::testing::WithParamInterface<DriverOption> {
protected:
    // Lines other than `line` whose sensed level is not `level`.
    std::vector<int> othersNot(int line, int level)
    {
        std::vector<int> moved;
        for (int j = 0; j < 48; ++j)
            if (j != line && readPinSense(j) != level)
                moved.push_back(j);
        return moved;
    }

    // The switch of the option on the line, sensed, then off; returns the level seen there.
    int switched(int line, const std::function<std::vector<int>()>& others, std::vector<int>& moved)
    {
        const DriverOption& o = GetParam();
        int level = 0;
        if (o.channel >= 0) {
            EXPECT_TRUE(setPinDriver(o.channel, line, true));
            level = readPinSense(line);
            moved = others();
            EXPECT_TRUE(setPinDriver(o.channel, line, false));
        } else {
            const std::uint8_t on[] = {o.ground, static_cast<std::uint8_t>(line * 2 + 1)};
            const std::uint8_t off[] = {o.ground, static_cast<std::uint8_t>(line * 2)};
            EXPECT_TRUE(sendRawBytes(on, 2));
            level = readPinSense(line);
            moved = others();
            EXPECT_TRUE(sendRawBytes(off, 2));
        }
        return level;
    }
};

TEST_P(SelfTestOption, ReachesItsLinesAndNoOther)
{
    const DriverOption& o = GetParam();
    if (o.channel >= 0) {
        ASSERT_TRUE(pgmSetDac(o.channel, voltageCodeOfFloat(5.0, static_cast<std::int16_t>(o.channel))));
    }
    const bool ground = o.ground != 0;
    ASSERT_TRUE(setInputControl(ground ? 0x0F : 0x00));
    for (int line = 0; line < 48; ++line) {
        SCOPED_TRACE(line);
        const bool listed = std::find(o.lines.begin(), o.lines.end(), line) != o.lines.end();
        if (o.channel < 0 && !ground) { // TTL: pulled and driven both ways
            ASSERT_TRUE(setInputControl(0x0F));
            EXPECT_EQ(readPinSense(line), 1);
            ASSERT_TRUE(sendPinOp(line, 0));
            EXPECT_EQ(readPinOp(line, 0), 0);
            EXPECT_EQ(othersNot(line, 1), std::vector<int>{});
            ASSERT_TRUE(sendPinOp(line, 2) && setInputControl(0));
            EXPECT_EQ(readPinSense(line), 0);
            ASSERT_TRUE(sendPinOp(line, 1));
            EXPECT_EQ(readPinOp(line, 1), 1);
            EXPECT_EQ(othersNot(line, 0), std::vector<int>{});
            ASSERT_TRUE(sendPinOp(line, 2));
            continue;
        }
        std::vector<int> moved;
        const int idle = ground ? 1 : 0;
        const int level = switched(line, [&] { return othersNot(line, idle); }, moved);
        EXPECT_EQ(level, listed ? 1 - idle : idle);
        EXPECT_EQ(moved, std::vector<int>{});
    }
    EXPECT_TRUE(checkOverCurrent()); // the reset finds the latch clear
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(Options, SelfTestOption, ::testing::ValuesIn(driverOptions()),
                         [](const auto& row) { return std::string(row.param.name); });

struct DropGroup {
    int channel;
    int line;
    int startCode;
    int firstHigh;
};

void PrintTo(const DropGroup& g, std::ostream* out) { *out << "DAC" << g.channel << " line " << g.line; }

class OutputDrop : public SocketLinkTest, public ::testing::WithParamInterface<DropGroup> {};

TEST_P(OutputDrop, FirstHighCodeOfEachDac)
{
    const DropGroup& g = GetParam();
    ASSERT_TRUE(setPinDriver(g.channel, g.line, true));
    int code = g.startCode;
    for (; code < 256; ++code) {
        ASSERT_TRUE(pgmSetDac(g.channel, code) && pgmWait(10000));
        if (readPinSense(g.line))
            break;
    }
    EXPECT_EQ(code, g.firstHigh);
    ASSERT_TRUE(pgmSetDac(g.channel, 0) && setPinDriver(g.channel, g.line, false));
    EXPECT_TRUE(checkOverCurrent());
}

INSTANTIATE_TEST_SUITE_P(Groups, OutputDrop,
                         ::testing::Values(DropGroup{0, 24, 27, 40}, DropGroup{1, 1, 20, 33}, DropGroup{2, 0, 20, 33},
                                           DropGroup{3, 0, 28, 40}, DropGroup{3, 47, 28, 40}),
                         testnames::printed);

TEST_F(SocketLinkTest, GroundAgainstASupplyLatchesAnOverCurrent)
{
    ASSERT_TRUE(pgmSetDac(3, voltageCodeOfFloat(5.0, 3)));
    ASSERT_TRUE(setPinDriver(3, 14, true) && setPinSupply(14, true));
    EXPECT_FALSE(checkOverCurrent());
    EXPECT_EQ(kernelStatusWord(), KST_OVER_CURRENT);
    ASSERT_TRUE(pgmPowerOff());
    EXPECT_TRUE(checkOverCurrent());
    EXPECT_EQ(socket().dac(3), voltageCodeOfFloat(5.0, 3)); // 'I' keeps the DAC codes
}

} // namespace
