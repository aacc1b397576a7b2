// Levels on the socket's lines: which source wins, what is traced, what 'I' clears.
#include "chip_setup.h"

#include "simulator/socket/chips/chip_factory.h"
#include "simulator/socket/socket.h"

#include <gtest/gtest.h>

namespace {

using namespace simulator;
namespace c = wire::cmd;

constexpr std::uint8_t on(int line) { return static_cast<std::uint8_t>(line * 2 + 1); }
constexpr std::uint8_t pinByte(int line, int function) { return static_cast<std::uint8_t>(line * 4 + function); }

class SocketLines : public ::testing::Test {
protected:
    void SetUp() override { socket.setTrace(true); }
    Socket socket;
};

TEST_F(SocketLines, PowerUpState)
{
    EXPECT_EQ(socket.driveLevel(), 13);
    EXPECT_FALSE(socket.pullHigh());
    for (int line = 0; line < Socket::kLines; ++line) {
        EXPECT_EQ(socket.function(line), Socket::Function::Released);
        EXPECT_EQ(socket.volts(line), 0);
    }
}

struct Sources {
    const char* name;
    bool ground;
    int vhh2Code; // -1: driver off
    int pcFunction; // -1: released
    std::uint8_t pull;
    int volts;
    bool contention;
};

void PrintTo(const Sources& row, std::ostream* out) { *out << row.name; }

class LineSources : public SocketLines, public ::testing::WithParamInterface<Sources> {};

TEST_P(LineSources, TheStrongestSetsTheLevel)
{
    const Sources& s = GetParam();
    const int line = 14;
    socket.setInputControl(s.pull);
    if (s.vhh2Code >= 0) {
        socket.setDac(3, static_cast<std::uint8_t>(s.vhh2Code));
        socket.switchPacket(c::kVhh2Driver, on(line));
    }
    if (s.ground)
        socket.switchPacket(c::kVirtualGround, on(line));
    if (s.pcFunction >= 0)
        socket.pin(pinByte(line, s.pcFunction));
    EXPECT_EQ(socket.volts(line), s.volts);
    const bool traced = !socket.events().empty();
    EXPECT_EQ(traced, s.contention);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSources,
    ::testing::Values(Sources{"PullLow", false, -1, -1, 0x00, 0, false},
                      Sources{"PullHigh", false, -1, -1, 0x0F, 495, false},
                      Sources{"DriveHigh", false, -1, 1, 0x00, 495, false},
                      Sources{"DriveLowOverPull", false, -1, 0, 0x0F, 0, false},
                      Sources{"SupplyOverDrive", false, 140, 0, 0x00, 1200, true},
                      Sources{"SupplyAgreeingWithDrive", false, 140, 1, 0x00, 1200, false},
                      Sources{"GroundOverSupply", true, 140, -1, 0x00, 0, false},
                      Sources{"GroundOverDriveHigh", true, -1, 1, 0x00, 0, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SocketLines, DriveLevelAbove15IsTakenAs15)
{
    socket.setDriveLevel(40);
    socket.pin(pinByte(5, 1));
    EXPECT_EQ(socket.volts(5), 17 * 33);
    socket.setDriveLevel(0);
    EXPECT_EQ(socket.volts(5), 2 * 33);
    EXPECT_FALSE(socket.level(5));
}

TEST_F(SocketLines, ASwitchTheLineLacksHasNoEffectAndIsTraced)
{
    socket.setDac(0, 100);
    socket.switchPacket(c::kVccDriver, on(0));
    socket.switchPacket(c::kRelayGround, on(15));
    EXPECT_FALSE(socket.switchedOn(c::kVccDriver, 0));
    EXPECT_FALSE(socket.switchedOn(c::kRelayGround, 15));
    EXPECT_EQ(socket.volts(0), 0);
    EXPECT_EQ(socket.events(), (std::vector<SocketEvent>{{SocketEvent::Kind::MissingSwitch, 0},
                                                          {SocketEvent::Kind::MissingSwitch, 15}}));
}

TEST_F(SocketLines, PowerOffReleasesEverythingButKeepsDacsAndPull)
{
    socket.setDac(3, 140);
    socket.setInputControl(0x0F);
    socket.switchPacket(c::kVhh2Driver, on(14));
    socket.switchPacket(c::kRelayGround, on(14));
    socket.pin(pinByte(20, 0));
    ASSERT_TRUE(socket.overCurrentLatched());
    socket.powerOff();
    EXPECT_FALSE(socket.overCurrentLatched());
    EXPECT_FALSE(socket.switchedOn(c::kVhh2Driver, 14));
    EXPECT_FALSE(socket.switchedOn(c::kRelayGround, 14));
    EXPECT_EQ(socket.function(20), Socket::Function::Released);
    EXPECT_EQ(socket.dac(3), 140);
    EXPECT_TRUE(socket.pullHigh());
    EXPECT_TRUE(socket.level(20));
}

TEST_F(SocketLines, TheLatchClearsOnlyWhenTheConditionHasGone)
{
    socket.setDac(1, 100);
    socket.switchPacket(c::kVhh1aDriver, on(23));
    socket.switchPacket(c::kRelayGround, on(23));
    EXPECT_TRUE(socket.takeOverCurrent());
    EXPECT_TRUE(socket.takeOverCurrent());
    socket.setDac(1, 18); // 0.50 V: not above the limit
    EXPECT_TRUE(socket.takeOverCurrent());
    EXPECT_FALSE(socket.takeOverCurrent());
}

TEST_F(SocketLines, HoldsAndPulsesRestoreTheLine)
{
    socket.pin(pinByte(9, 1));
    socket.holdLine(pinByte(9, 0));
    EXPECT_EQ(socket.function(9), Socket::Function::High);
    socket.setDac(1, 63); // 5 V, agreeing with the drive
    socket.pulseDriver(c::kVhh1aDriver, on(9));
    EXPECT_FALSE(socket.switchedOn(c::kVhh1aDriver, 9));
    socket.holdLine(pinByte(60, 0)); // off the socket: nothing
    EXPECT_TRUE(socket.events().empty());
}

TEST_F(SocketLines, PinBytesOffTheSocketAnswerLow)
{
    socket.setInputControl(0x0F);
    EXPECT_EQ(socket.pin(pinByte(50, 2)), 0);
    EXPECT_EQ(socket.pin(pinByte(47, 2)), 1);
}

} // namespace
