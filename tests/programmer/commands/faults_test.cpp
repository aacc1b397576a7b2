// The link against a programmer that is gone, that dies part way, or that is slow.
#include "function_table.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/commands/firmware.h"
#include "programmer/commands/functions.h"
#include "programmer/commands/link_test.h"
#include "programmer/commands/memory.h"
#include "programmer/records/function_kind.h"
#include "wire/wire_protocol.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

// Serves both as target and as source for the calls below; its content does not matter, as each of
// those calls is expected to fail.
std::uint8_t buffer[512];
const std::uint8_t kRaw[] = {'N', 9};
// One well-formed resident function: id 1, body length 2, both low byte first, then the two body
// bytes.
const FunctionTable kFunctions({{KFN_RESIDENT, {0x01, 0x00, 0x02, 0x00, 'N', 4}}});

// The seconds are the time-out the call is expected to run into, and the call reduces its outcome
// to true or false.
struct Operation {
    const char* name;
    std::uint32_t seconds;
    std::function<bool()> call;
};

// readOpCounter returns a count and not a success flag, so its row takes a count of 0 as the
// failure.
const Operation kOperations[] = {
    {"linkTest", 1, [] { return linkTest(); }},
    {"sendPinOp", 1, [] { return sendPinOp(3, 2); }},
    {"readFirmwareVersion", 1, [] { VersionText t; return readFirmwareVersion(t); }},
    {"readProgrammerMemory", 2, [] { return readProgrammerMemory(1, 0, 4, buffer); }},
    {"writeProgrammerMemory", 2, [] { return writeProgrammerMemory(0, 0, 4, buffer); }},
    {"readOpCounter", 2, [] { return readOpCounter() != 0; }},
    {"downloadFunction", 2, [] { return downloadFunction(0); }},
    {"startResidentFunction", 3, [] { return startResidentFunction(0); }},
    {"loadConfigImage", 2, [] { return loadConfigImage(builtinConfigImage(1)); }},
    {"readSocketContacts", 1, [] { return readSocketContacts(buffer); }},
    {"pgmPowerOff", 1, [] { return pgmPowerOff(); }},
    {"setStatusLamp", 1, [] { return setStatusLamp(0); }},
    {"checkOverCurrent", 2, [] { return checkOverCurrent(); }},
    {"sendCmdV", 1, [] { return sendCmdV(10, 1); }},
    {"setDriveLevel", 1, [] { return setDriveLevel(3); }},
    {"setInputControl", 1, [] { return setInputControl(0); }},
    {"sendRawBytes", 1, [] { return sendRawBytes(kRaw, 2); }},
};

class Disconnected : public SimLinkTest, public ::testing::WithParamInterface<Operation> {};

// The elapsed ticks must equal a single time-out exactly. A call that tried again, or went on to
// its next byte after the first failure, would take longer; startResidentFunction, for instance,
// must give up after 3 seconds and not 6.
TEST_P(Disconnected, FailsWithinItsOwnTimeOutAndStrobesNothing)
{
    // downloadFunction(0) and startResidentFunction(0) need a stored function to send; without one
    // they would fail for that reason and not because of the link.
    setFunctionView(&kFunctions);
    sim.faults().disconnected = true;
    const auto start = clock.ticks();
    EXPECT_FALSE(GetParam().call());
    EXPECT_EQ(clock.ticks() - start, GetParam().seconds * platform::kTicksPerSecond);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
    EXPECT_EQ(sim.strobeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Disconnected, ::testing::ValuesIn(kOperations),
                         [](const auto& param) { return std::string(param.param.name); });

// The strobes are the number of command bytes that still get through before the programmer dies.
struct DyingCase {
    const char* name;
    long strobes;
    bool version; // 'Q' with its reply, else a 2-word '?' write
};

class DiesAfter : public SimLinkTest, public ::testing::WithParamInterface<DyingCase> {};

// Runs the same operation three times: on a good link to record the full byte sequence, on a link
// that dies part way, and after reconnecting. The last run must repeat the first byte for byte, so
// nothing of the broken packet may linger in the link's state.
TEST_P(DiesAfter, StopsWithWhatWasSentAndWorksAfterReconnecting)
{
    const auto& c = GetParam();
    const std::uint8_t words[] = {1, 2, 3, 4};
    const auto run = [&] {
        VersionText text;
        return c.version ? readFirmwareVersion(text) : writeProgrammerMemory(0, 3, 2, words);
    };
    ASSERT_TRUE(run());
    const auto whole = commandBytes();
    sim.clearTrace();

    sim.faults().diesAfterStrobes = c.strobes;
    EXPECT_FALSE(run());
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
    // The bytes sent must be the exact beginning of the full sequence. The strobe count is used as
    // an offset into it, so a new row must not ask for more strobes than the operation makes.
    EXPECT_EQ(commandBytes(), std::vector<std::uint8_t>(whole.begin(), whole.begin() + c.strobes));

    sim.reconnect();
    // Drops the bytes of the cut-off run, so that the comparison below sees the third run alone.
    sim.clearTrace();
    EXPECT_TRUE(run());
    EXPECT_EQ(commandBytes(), whole);
    EXPECT_EQ(kernelStatusWord(), KST_OK);
    EXPECT_TRUE(sim.violations().empty());
}

// The two-word write is ten bytes: command, G1, G2, three bytes of address and count, and four of
// data. Write6 therefore dies just before the data and Write9 before the last byte. Q3 dies after
// the command, G1 and G2, before the first reply byte is fetched.
INSTANTIATE_TEST_SUITE_P(Strobes, DiesAfter,
                         ::testing::Values(DyingCase{"Q0", 0, true}, DyingCase{"Q1", 1, true},
                                           DyingCase{"Q3", 3, true}, DyingCase{"Q4", 4, true},
                                           DyingCase{"Q12", 12, true}, DyingCase{"Q19", 19, true},
                                           DyingCase{"Write0", 0, false}, DyingCase{"Write2", 2, false},
                                           DyingCase{"Write6", 6, false}, DyingCase{"Write9", 9, false}),
                         [](const auto& param) { return std::string(param.param.name); });

class Busy : public SimLinkTest, public ::testing::WithParamInterface<unsigned> {};

// The programmer answers busy for k reads after each strobe, and that may slow the link down but
// not change a result.
TEST_P(Busy, SameResultsWithBoundedReadsPerStrobe)
{
    const unsigned k = GetParam();
    provider.ticksPerRead = 0; // busy time is counted in reads, not in PC time
    sim.faults().busyReadsPerStrobe = k;
    const std::uint8_t words[] = {0x11, 0x22, 0x33, 0x44};
    std::uint8_t back[4] = {};
    VersionText text;
    EXPECT_TRUE(linkTest());
    EXPECT_TRUE(readFirmwareVersion(text));
    EXPECT_STREQ(text.data(), "VOSKAR-MX: V2.10");
    EXPECT_TRUE(writeProgrammerMemory(1, 7, 2, words));
    // Reads back the address just written into a zeroed array, so the comparison fails if either
    // direction loses data.
    EXPECT_TRUE(readProgrammerMemory(1, 7, 2, back));
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 4), std::vector<std::uint8_t>(words, words + 4));
    EXPECT_TRUE(checkOverCurrent());
    EXPECT_TRUE(sim.violations().empty());
    // After a strobe at most 5 settle reads, then the ready wait's k + 1.
    EXPECT_LE(sim.longestReadRun(), 5 + (k + 1));
}

// Range leaves out its upper end, so the values run from 0 to 8.
INSTANTIATE_TEST_SUITE_P(Reads, Busy, ::testing::Range(0u, 9u),
                         [](const auto& k) { return std::to_string(k.param) + "BusyReads"; });

using OverCurrent = SimLinkTest;

// The first check reports the latched condition and clears it in the programmer, so the second one
// succeeds. The status word still shows the over-current, so a caller has to reset it before using
// it to judge a later operation.
TEST_F(OverCurrent, ALatchedOverCurrentIsReportedOnceAndCleared)
{
    sim.firmware().latchOverCurrent();
    kernelStatusSet(KST_OK);
    EXPECT_FALSE(checkOverCurrent());
    EXPECT_EQ(kernelStatusWord(), KST_OVER_CURRENT);
    EXPECT_TRUE(checkOverCurrent());
    EXPECT_EQ(kernelStatusWord(), KST_OVER_CURRENT); // the test never clears the status word
}

} // namespace
