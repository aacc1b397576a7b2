#include "wire_driver.h"

#include <gtest/gtest.h>

namespace {

using namespace testsim;
using simulator::Channel;
using simulator::SimProgrammer;
using simulator::ViolationKind;
namespace c = wire::cmd;
constexpr std::uint8_t G1 = wire::kGuard1;
constexpr std::uint8_t G2 = wire::kGuard2;

class Wire : public ::testing::Test {
protected:
    void SetUp() override { sim.setTrace(true); }

    // The version request works: the parser is at a packet boundary.
    void expectInStep()
    {
        send(sim, {c::kVersion, G1, G2});
        const std::uint8_t n = request(sim);
        ASSERT_EQ(n, wire::kDefaultVersion.size());
        const auto text = requestAll(sim, n);
        EXPECT_EQ(std::string(text.begin(), text.end()), wire::kDefaultVersion);
    }

    SimProgrammer sim;
};

TEST_F(Wire, StrobesLatchTheDataOnTheChannelThatInitPicks)
{
    strobe(sim, 0x41, true);
    strobe(sim, c::kLamp);
    strobe(sim, 0x02);
    sim.writeData(0x99); // no strobe
    EXPECT_EQ(sim.strobes(), (std::vector<simulator::Strobe>{
                                 {Channel::Pin, 0x41}, {Channel::Command, c::kLamp}, {Channel::Command, 0x02}}));
    EXPECT_EQ(sim.firmware().lamp(), 2);
}

TEST_F(Wire, ReplyNibblesLowWithReadyHighWithControl8)
{
    send(sim, {c::kLinkEcho, 0x55});
    strobe(sim, wire::kRequestByte);
    const std::uint8_t answer = wire::linkTestAnswer(0x55);
    EXPECT_EQ(sim.readStatus(), wire::kStatusReady | ((answer & 0x0F) << 3));
    sim.writeControl(wire::kControlHighNibble);
    EXPECT_EQ(sim.readStatus(), wire::kStatusReady | ((answer >> 4) << 3));
}

TEST_F(Wire, BusyForKReadsAfterEachStrobe)
{
    sim.faults().busyReadsPerStrobe = 3;
    strobe(sim, c::kLamp);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(sim.readStatus() & wire::kStatusReady);
    EXPECT_TRUE(sim.readStatus() & wire::kStatusReady);
}

TEST_F(Wire, PinBytesDriveOrReleaseLinesAndAnswerOnBit3)
{
    struct Case { std::uint8_t pullControl; std::uint8_t pin; std::uint8_t bit3; };
    const Case cases[] = {
        {0x00, 5 * 4 + 0, 0}, {0x00, 5 * 4 + 1, 1}, {0x00, 5 * 4 + 2, 0}, {0x0F, 5 * 4 + 2, 1},
        {0x0F, 5 * 4 + 0, 0}, {0x0F, 5 * 4 + 3, 1}, {0x0F, 47 * 4 + 1, 1}, {0x0F, 50 * 4 + 1, 0},
    };
    for (const auto& k : cases) {
        send(sim, {c::kInputControl, k.pullControl});
        strobe(sim, k.pin, true);
        EXPECT_EQ(sim.readStatus() & wire::kStatusBit3, k.bit3 << 3) << int(k.pin);
    }
}

TEST_F(Wire, OverCurrentIsReportedOnceThenCleared)
{
    sim.firmware().latchOverCurrent();
    send(sim, {c::kOverCurrent, c::kOverCurrent});
    EXPECT_TRUE(sim.readStatus() & wire::kStatusBit3);
    send(sim, {c::kOverCurrent, c::kOverCurrent});
    EXPECT_FALSE(sim.readStatus() & wire::kStatusBit3);
}

TEST_F(Wire, SocketScanReportsAnEmptySocket)
{
    send(sim, {c::kSocketContacts, G1, G2});
    EXPECT_EQ(requestAll(sim, 12), std::vector<std::uint8_t>(12, 0));
}

TEST_F(Wire, MemoryWordsGoBackLowByteFirst)
{
    send(sim, {c::kWriteMemory, G1, G2, 0x80, 254, 1, 0x34, 0x12, 0x78, 0x56});
    send(sim, {c::kReadMemory, 0x80, 254, 1});
    EXPECT_EQ(requestAll(sim, 4), (std::vector<std::uint8_t>{0x34, 0x12, 0x78, 0x56}));
    EXPECT_EQ(sim.firmware().state().otherArea[255], 0x5678);
    EXPECT_TRUE(sim.firmware().changed());
}

TEST_F(Wire, StatusFaultsReplaceTheProgrammer)
{
    sim.faults().status = simulator::StatusFault::Constant;
    sim.faults().constantStatus = 0xFF;
    strobe(sim, c::kLamp);
    EXPECT_EQ(sim.readStatus(), 0xFF);
    sim.faults().status = simulator::StatusFault::MirrorData;
    sim.writeData(0x5A);
    EXPECT_EQ(sim.readStatus(), 0x5A);
    EXPECT_EQ(sim.strobeCount(), 0u);
}

TEST_F(Wire, DiesAfterNStrobesAndComesBackOnReconnect)
{
    sim.faults().diesAfterStrobes = 2;
    send(sim, {c::kLamp, 1, c::kLamp, 2});
    EXPECT_EQ(sim.readStatus(), 0);
    EXPECT_EQ(sim.strobeCount(), 2u);
    sim.reconnect();
    EXPECT_EQ(sim.firmware().lamp(), 1);
    expectInStep();
}

TEST_F(Wire, VersionKnobSetsTheTextAndTheImageItImplies)
{
    sim.firmware().setVersion("VOSKAR-MX: V2.00");
    EXPECT_EQ(sim.firmware().state().image, wire::kBuiltinImages[0]);
    sim.firmware().setVersion("VOSKAR-MX: V2.10");
    EXPECT_EQ(sim.firmware().state().image, wire::kBuiltinImages[1]);
}

TEST_F(Wire, TimedPacketsMoveTheVirtualClock)
{
    struct Case { std::vector<std::uint8_t> packet; std::uint64_t micros; };
    const Case cases[] = {
        {{c::kShortDelay, 0, 7}, 10}, {{c::kLongDelay, 0, 3, 0}, 300}, {{0x29, 0, 0}, 3},
        {{0x31, 0, 1, 0}, 200}, {{c::kShortWait, 200}, 200}, {{c::kLongWait, 100, 0}, 10000},
        {{c::kShiftOut, 0, 0, 15, 0, 0}, 16}, {{c::kSetDac, 0, 0}, 0},
    };
    for (const auto& k : cases) {
        const auto before = sim.firmware().micros();
        send(sim, k.packet);
        EXPECT_EQ(sim.firmware().micros() - before, k.micros) << int(k.packet[0]);
    }
}

struct ViolationCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ViolationKind kind;
};

class Violations : public Wire, public ::testing::WithParamInterface<ViolationCase> {};

TEST_P(Violations, AreRecordedAndThePacketConsumedByItsLength)
{
    const auto& v = GetParam();
    send(sim, v.bytes);
    ASSERT_EQ(sim.violations().size(), 1u);
    EXPECT_EQ(sim.violations()[0].kind, v.kind);
    expectInStep();
    EXPECT_EQ(sim.violations().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Violations, ::testing::Values(
    ViolationCase{"UnknownCommand", {0x77}, ViolationKind::UnknownCommand},
    ViolationCase{"WrongGuardsVersion", {c::kVersion, G2, G1}, ViolationKind::WrongGuards},
    ViolationCase{"WrongGuardsWrite", {c::kWriteMemory, G1, 0, 0x40, 0, 0, 1, 2}, ViolationKind::WrongGuards},
    ViolationCase{"WrongSecondT", {c::kOverCurrent, 'X'}, ViolationKind::WrongGuards},
    ViolationCase{"ReadBadArea", {c::kReadMemory, 0x20, 0, 0}, ViolationKind::BadArea},
    ViolationCase{"WriteBadArea", {c::kWriteMemory, G1, G2, 0x41, 0, 0, 1, 2}, ViolationKind::BadArea},
    ViolationCase{"ReadPastEnd", {c::kReadMemory, 0x40, 250, 9}, ViolationKind::WordPastEnd},
    ViolationCase{"WritePastEnd", {c::kWriteMemory, G1, G2, 0x80, 255, 1, 1, 2, 3, 4}, ViolationKind::WordPastEnd},
    ViolationCase{"RequestWithoutReply", {wire::kRequestByte}, ViolationKind::RequestWithoutReply},
    ViolationCase{"UnknownFunction", {c::kStart, G1, G2, 0x09, 0x00}, ViolationKind::UnknownFunction},
    ViolationCase{"BodyEndsInsidePacket", {c::kDownload, G1, G2, 0x01, 0x00, 0x01, 0x00, c::kStart, G1},
                  ViolationKind::BodyEndsInsidePacket},
    ViolationCase{"BodyWithUnknownCommand", {c::kDownload, G1, G2, 0x01, 0x00, 0x00, 0x00, 0x77},
                  ViolationKind::UnknownCommand},
    ViolationCase{"BodyStartsAnother", {c::kDownload, G1, G2, 0x02, 0x00, 0x04, 0x00, c::kStart, G1, G2, 0x02, 0x00},
                  ViolationKind::PacketNotAllowedInBody},
    ViolationCase{"BodyAsksForVersion", {c::kDownload, G1, G2, 0x02, 0x00, 0x02, 0x00, c::kVersion, G1, G2},
                  ViolationKind::PacketNotAllowedInBody}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Wire, AStrobeWhileBusyIsAViolation)
{
    sim.faults().busyReadsPerStrobe = 2;
    strobe(sim, c::kLamp);
    strobe(sim, 1);
    ASSERT_EQ(sim.violations().size(), 1u);
    EXPECT_EQ(sim.violations()[0].kind, ViolationKind::StrobeWhileBusy);
}

} // namespace
