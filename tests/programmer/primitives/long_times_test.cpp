// Times beyond one packet: a wait is split into parts whose sum is the time asked; a delay or
// a pulse that its packet cannot hold is refused with status 3 and nothing sent.
#include "socket_link_fixture.h"

#include "programmer/primitives/timed.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

struct LongTime {
    const char* name;
    std::function<bool()> send;
    std::vector<std::uint8_t> packets;
    std::uint64_t micros;
};

void PrintTo(const LongTime& row, std::ostream* out) { *out << row.name; }

class LongTimes : public SocketLinkTest, public ::testing::WithParamInterface<LongTime> {};

TEST_P(LongTimes, SendTheirPartsAndTakeTheirTime)
{
    const auto start = micros();
    EXPECT_TRUE(GetParam().send());
    EXPECT_EQ(kernelStatusWord(), KST_OK);
    EXPECT_EQ(commandBytes(), GetParam().packets);
    EXPECT_EQ(micros() - start, GetParam().micros);
    EXPECT_TRUE(sim.violations().empty());
}

constexpr std::uint8_t kSel = 4 * 20;

// 0xFFFF hundreds: the longest long wait, delay and pulse packet.
const std::vector<std::uint8_t> kFullWait = {'O', 0xFF, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Primitives, LongTimes,
    ::testing::Values(
        LongTime{"WaitZero", [] { return sendWait(0); }, {'N', 0}, 0},
        LongTime{"Wait6s5535", [] { return sendWait(6553500); }, kFullWait, 6553500},
        LongTime{"Wait6s5536", [] { return sendWait(6553600); }, kFullWait + bytes({'N', 100}), 6553600},
        LongTime{"Wait7s", [] { return sendWait(7000000); }, kFullWait + bytes({'O', 0x71, 0x11}), 7000000},
        LongTime{"PgmWait999s9", [] { return pgmWait(999900000); },
                 [] {
                     std::vector<std::uint8_t> p;
                     for (int i = 0; i < 152; ++i)
                         p = p + kFullWait;
                     return p + bytes({'O', 0x30, 0x93}); // 999,900,000 - 152 x 6,553,500 = 3,768,000
                 }(),
                 999900000},
        LongTime{"LargestDelay", [] { return sendDelay(kSel, 6553599, 0); }, {0x1A, kSel, 0xFF, 0xFF}, 6553500},
        LongTime{"LargestPulse", [] { return sendPulse(true, 1, 6553699, kSel); }, {0x30, kSel / 2 + 1, 0xFF, 0xFF},
                 6553600}),
    [](const auto& row) { return std::string(row.param.name); });

struct TooLong {
    const char* name;
    std::function<bool()> send;
};

void PrintTo(const TooLong& row, std::ostream* out) { *out << row.name; }

class TimesTooLong : public SocketLinkTest, public ::testing::WithParamInterface<TooLong> {};

TEST_P(TimesTooLong, AreRefusedWithStatusThreeAndNothingSent)
{
    EXPECT_FALSE(GetParam().send());
    EXPECT_EQ(kernelStatusWord(), KST_BAD_OPCODE);
    EXPECT_TRUE(sim.strobes().empty());
}

INSTANTIATE_TEST_SUITE_P(Primitives, TimesTooLong,
                         ::testing::Values(TooLong{"Delay6s5536", [] { return sendDelay(kSel, 6553600, 0); }},
                                           TooLong{"Delay7s", [] { return sendDelay(kSel, 7000000, 1); }},
                                           TooLong{"Pulse6s5537", [] { return sendPulse(true, 2, 6553700, kSel); }},
                                           TooLong{"Pulse999s9", [] { return sendPulse(false, 3, 999900000, kSel); }}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
