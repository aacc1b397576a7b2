// Every command-layer operation against the simulated programmer: the exact bytes on each
// channel, the time-out it set, its result and the status word it leaves.
#include "function_table.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/commands/firmware.h"
#include "programmer/commands/functions.h"
#include "programmer/commands/link_test.h"
#include "programmer/commands/memory.h"
#include "programmer/records/function_kind.h"
#include "programmer/link/link_timer.h"
#include "wire/wire_protocol.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;
namespace c = wire::cmd;
// A row that expects this value back shows that its operation leaves the status word alone, while
// one that expects KST_OK shows that it was reset.
constexpr std::int16_t kEarlier = 5; // a status word left by an earlier operation

// Copies a builtin image into a vector, so that it can be joined to the packet header in the
// expected bytes.
std::vector<std::uint8_t> image(int k)
{
    const auto& i = wire::kBuiltinImages[static_cast<std::size_t>(k)];
    return {i.begin(), i.end()};
}

// Id 0x0102, body length 2, then the body. The download packet carries the length less one, so
// 0x02, 0x00 here becomes 0x01, 0x00 in the expected bytes.
const std::vector<std::uint8_t> kResidentA = {0x02, 0x01, 0x02, 0x00, c::kShortWait, 0x10};
const std::vector<std::uint8_t> kResidentB = {0x07, 0x00, 0x04, 0x00, c::kLamp, 0x04, c::kLamp, 0x00};
// One byte longer than an image; the expected packet ends without the 0x99, so only the image's
// own size may be sent.
const std::vector<std::uint8_t> kImageFunction = image(0) + bytes({0x99});

// The rows refer to these entries by index, so their order matters. The resident set must send
// entries 0 and 3, leave out the interpreted and C functions, and pass over resident entry 2,
// which has no code, without failing.
const FunctionTable kFunctions({
    {KFN_RESIDENT, kResidentA},
    {KFN_INTERPRETED, {1, 2, 3, 4, 5}},
    {KFN_RESIDENT, {}},
    {KFN_RESIDENT, kResidentB},
    {KFN_CFUNCTION, kImageFunction},
});

// Each reply byte costs one zero on the command channel, and the version reply takes one read more
// than the text has bytes.
const std::vector<std::uint8_t> kVersionReads = zeros(1 + wire::kDefaultVersion.size());

// The result is a double so that success flags, counts and the version number 2.1 fit one column.
// The seconds are the time-out left set after the call, with 0 for a call that sets none.
struct Row {
    const char* name;
    std::function<void()> setup;
    std::function<double()> call;
    std::vector<std::uint8_t> command;
    std::vector<std::uint8_t> pin;
    std::uint32_t seconds;
    double result;
    std::int16_t status;
};

// The arrays are static, so the lambdas can use them without a capture and they stay valid while
// the tests run.
const std::vector<Row>& rows()
{
    static const std::uint8_t data[] = {1, 2, 3, 4};
    static const std::uint8_t raw[] = {c::kShortWait, 5};
    static std::uint8_t out[512];
    // Memory packets carry the word count less one: reading 3 words sends 2, then six zeros to
    // fetch six bytes. Values go low byte first, so 1234, which is 0x04D2, is sent as D2 04 00 00.
    // A drive level of 20 is held to 15. The start row downloads its function in the setup,
    // because the programmer must already hold it.
    static const std::vector<Row> table = {
        {"linkTest", {}, [] { return linkTest(); },
         {c::kLinkEcho, 0x55, 0, c::kLinkEcho, 0xAA, 0, c::kLinkEcho, 0x0F, 0, c::kLinkEcho, 0xC3, 0},
         {2, 6, 10, 14}, 1, 1, KST_OK},
        {"readFirmwareVersion", {}, [] { VersionText t; return readFirmwareVersion(t); },
         bytes({c::kVersion, G1, G2}) + kVersionReads, {}, 1, 1, KST_OK},
        {"firmwareVersionNumber", {}, [] { return firmwareVersionNumber(); },
         bytes({c::kVersion, G1, G2}) + kVersionReads, {}, 1, 2.1, KST_OK},
        {"updateCapabilities", {}, [] { return updateCapabilities(); },
         bytes({c::kVersion, G1, G2}) + kVersionReads, {}, 1, 3, KST_OK},
        {"readProgrammerMemory", {}, [] { return readProgrammerMemory(0, 5, 3, out); },
         bytes({c::kReadMemory, 0x80, 5, 2}) + zeros(6), {}, 2, 1, KST_OK},
        {"writeProgrammerMemory", {}, [] { return writeProgrammerMemory(1, 10, 2, data); },
         {c::kWriteMemory, G1, G2, 0x40, 10, 1, 1, 2, 3, 4}, {}, 2, 1, KST_OK},
        {"readOpCounter", {}, [] { return readOpCounter(); },
         bytes({c::kReadMemory, 0x40, 48, 1}) + zeros(4), {}, 2, 0, KST_OK},
        {"writeOpCounter", [] { readOpCounter(); }, [] { return writeOpCounter(1234); },
         {c::kWriteMemory, G1, G2, 0x40, 48, 1, 0xD2, 0x04, 0, 0}, {}, 2, 1, KST_OK},
        {"downloadFunction", {}, [] { return downloadFunction(0); },
         {c::kDownload, G1, G2, 0x02, 0x01, 0x01, 0x00, c::kShortWait, 0x10}, {}, 2, 1, KST_OK},
        {"downloadResidentFunctions", {}, [] { return downloadResidentFunctions(); },
         {c::kDownload, G1, G2, 0x02, 0x01, 0x01, 0x00, c::kShortWait, 0x10,
          c::kDownload, G1, G2, 0x07, 0x00, 0x03, 0x00, c::kLamp, 0x04, c::kLamp, 0x00}, {}, 2, 1, KST_OK},
        {"startResidentFunction", [] { downloadFunction(0); }, [] { return startResidentFunction(0); },
         {c::kStart, G1, G2, 0x02, 0x01}, {}, 3, 1, KST_OK},
        {"loadConfigImage null", {}, [] { return loadConfigImage(nullptr); }, {}, {}, 2, 1, KST_OK},
        {"loadConfigImage", {}, [] { return loadConfigImage(builtinConfigImage(0)); },
         bytes({c::kLoadImage, G1, G2}) + image(0), {}, 2, 1, KST_OK},
        {"loadFunctionAsConfigImage", {}, [] { return loadFunctionAsConfigImage(4); },
         bytes({c::kLoadImage, G1, G2}) + image(0), {}, 2, 1, KST_OK},
        {"sendBuiltinConfigImage", {}, [] { return sendBuiltinConfigImage(1); },
         bytes({c::kLoadImage, G1, G2}) + image(1), {}, 0, 1, kEarlier},
        {"readSocketContacts", {}, [] { return readSocketContacts(out); },
         bytes({c::kSocketContacts, G1, G2}) + zeros(12), {}, 1, 1, KST_OK},
        {"pgmPowerOff", {}, [] { return pgmPowerOff(); }, {c::kPowerOff, G1, G2}, {}, 1, 1, KST_OK},
        {"setStatusLamp", {}, [] { return setStatusLamp(2); }, {c::kLamp, 4}, {}, 1, 1, KST_OK},
        {"checkOverCurrent", {}, [] { return checkOverCurrent(); }, {c::kOverCurrent, c::kOverCurrent}, {}, 2, 1,
         kEarlier},
        {"sendCmdV", {}, [] { return sendCmdV(10, 1); }, {c::kCmdV, 10, 1}, {}, 1, 1, KST_OK},
        {"setDriveLevel", {}, [] { return setDriveLevel(20); }, {c::kDriveLevel, 15}, {}, 1, 1, KST_OK},
        {"setInputControl", {}, [] { return setInputControl(0x0F); }, {c::kInputControl, 0x0F}, {}, 1, 1, KST_OK},
        {"sendRawBytes", {}, [] { return sendRawBytes(raw, 2); }, {c::kShortWait, 5}, {}, 1, 1, KST_OK},
        {"setStreamTimeout", {}, [] { setStreamTimeout(20); return 1.0; }, {}, {}, 20, 1, kEarlier},
        {"programmerIdle", {}, [] { programmerIdle(); return 1.0; }, {}, {}, 0, 1, kEarlier},
        {"linkRecover", {}, [] { linkRecover(); return 1.0; }, {}, {}, 0, 1, kEarlier},
    };
    return table;
}

class GoldenTrace : public SimLinkTest, public ::testing::WithParamInterface<Row> {};

TEST_P(GoldenTrace, SendsExactlyItsPacket)
{
    const Row& row = GetParam();
    setFunctionView(&kFunctions);
    if (row.setup)
        row.setup();
    // Drops what the setup sent. The link is restarted after this, so any byte the restart sent
    // would show up in the comparison of the command bytes.
    sim.clearTrace();
    // Restarting puts the link in the same state for each row, whatever the setup did. The rows
    // that expect a time-out of 0 depend on none being left over from an earlier call. Ports are
    // detected before port 0 is selected.
    linkStart(table, clock);
    detectLptPorts();
    selectLptPort(0);
    // Set last, so that neither the setup nor the restart can change the value the operation
    // finds.
    kernelStatusSet(kEarlier);

    // The comparison is exact: a flag converts to 1 or 0, and the version number must be the very
    // double written as 2.1.
    EXPECT_EQ(row.call(), row.result);
    EXPECT_EQ(commandBytes(), row.command);
    EXPECT_EQ(pinBytes(), row.pin);
    EXPECT_EQ(linkTimeoutLength(), row.seconds * platform::kTicksPerSecond);
    EXPECT_EQ(kernelStatusWord(), row.status);
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, GoldenTrace, ::testing::ValuesIn(rows()),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and the row "loadConfigImage null" has a space.
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

} // namespace
