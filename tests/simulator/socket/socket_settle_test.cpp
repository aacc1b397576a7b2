// Settling after a change: the lines and the chip pins the change reaches follow it, however it
// came (a DAC code, a switch, power, a pin).
#include "simulator/socket/chips/chip_factory.h"
#include "simulator/socket/socket.h"

#include <gtest/gtest.h>

namespace {

using namespace simulator;
namespace c = wire::cmd;

constexpr std::uint8_t on(int line) { return static_cast<std::uint8_t>(line * 2 + 1); }
constexpr std::uint8_t off(int line) { return static_cast<std::uint8_t>(line * 2); }
constexpr std::uint8_t pinByte(int line, int function) { return static_cast<std::uint8_t>(line * 4 + function); }

// A NAND seated right: inputs 1 and 2 on lines 17 and 18, output 3 on 19, GND on 23, VCC on 30
// (VHH1B, DAC 2).
class SettleNand : public ::testing::Test {
protected:
    static constexpr int kIn1 = 17, kIn2 = 18, kOut = 19, kGround = 23, kSupply = 30;
    void SetUp() override
    {
        socket.insert(makeChip("nand", {}, {}));
        socket.switchPacket(c::kRelayGround, on(kGround));
        socket.setDac(2, 63); // 5.00 V
    }
    void powerUp() { socket.switchPacket(c::kVhh1bDriver, on(kSupply)); }
    Socket socket;
};

TEST_F(SettleNand, TheChipDrivesItsOutputAsItPowersUp)
{
    EXPECT_EQ(socket.volts(kOut), 0);
    powerUp();
    ASSERT_TRUE(socket.powered());
    EXPECT_EQ(socket.volts(kOut), 500); // both inputs low
}

TEST_F(SettleNand, PowerThatChangesNoPinsVoltageStillWakesTheChip)
{
    socket.switchPacket(c::kRelayGround, off(kGround));
    powerUp();
    ASSERT_FALSE(socket.powered());
    socket.switchPacket(c::kRelayGround, on(kGround)); // the ground line was at 0 V already
    ASSERT_TRUE(socket.powered());
    EXPECT_EQ(socket.volts(kOut), 500);
}

TEST_F(SettleNand, AnInputEdgeReachesTheOutput)
{
    powerUp();
    socket.pin(pinByte(kIn1, 1));
    EXPECT_EQ(socket.volts(kOut), 500);
    socket.pin(pinByte(kIn2, 1));
    EXPECT_EQ(socket.volts(kOut), 0);
    socket.pin(pinByte(kIn2, 2));
    EXPECT_EQ(socket.volts(kOut), 500);
}

TEST_F(SettleNand, TheOutputFollowsTheSupplysDac)
{
    powerUp();
    socket.setDac(2, 60); // 4.70 V, still in the window
    ASSERT_TRUE(socket.powered());
    EXPECT_EQ(socket.volts(kOut), 470);
    EXPECT_EQ(socket.volts(kSupply), 470);
}

TEST_F(SettleNand, TheOutputFloatsWhenPowerGoes)
{
    socket.setInputControl(0x0F);
    for (const auto& takePowerAway : {+[](Socket& s) { s.setDac(2, 0); },
                                      +[](Socket& s) { s.switchPacket(c::kVhh1bDriver, off(kSupply)); },
                                      +[](Socket& s) { s.powerOff(); }}) {
        powerUp();
        socket.setDac(2, 63);
        socket.pin(pinByte(kIn1, 1));
        socket.pin(pinByte(kIn2, 1));
        ASSERT_EQ(socket.volts(kOut), 0);
        takePowerAway(socket);
        EXPECT_FALSE(socket.powered());
        EXPECT_EQ(socket.volts(kOut), 495); // the pull
    }
}

TEST(Settle, ADacCodeMovesOnlyTheLinesOnItsDriver)
{
    Socket socket;
    socket.setDac(3, 140);
    socket.setDac(1, 63);
    socket.switchPacket(c::kVhh2Driver, on(14));
    socket.switchPacket(c::kVhh1aDriver, on(15));
    socket.setDac(3, 120);
    EXPECT_EQ(socket.volts(14), 1000);
    EXPECT_EQ(socket.volts(15), 500);
    socket.switchPacket(c::kVhh2Driver, on(15));
    socket.setDac(3, 90);
    EXPECT_EQ(socket.volts(15), 700); // the higher driver
}

} // namespace
