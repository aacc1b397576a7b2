// How the byte stream fails and reports: a cell that will not program, in mid-range and as the
// range's last unit (the final status path), a failing 16-bit word, a stuck EEPROM cell in the
// pre-erase, the link dying mid-stream; and the compare listing with its page breaks.
#include "eprom_fixture.h"
#include "stream_trace.h"

#include "groups/base/group_commands.h"
#include "groups/base/operation_modes.h"
#include "tests/param_name.h"

namespace {

using namespace eprom;

using Line = std::pair<LogKind, std::string>;

class EpromStreamFailures : public EpromTest {
protected:
    // The log lines with their colours.
    std::vector<Line> colouredLogLines() const
    {
        std::vector<Line> lines;
        for (const auto& call : services.callsOf(Kind::Log))
            lines.emplace_back(static_cast<LogKind>(call.a), call.text);
        return lines;
    }
    int program(std::uint32_t start, std::uint32_t end)
    {
        options().num[0] = start;
        options().num[1] = end;
        clearRecords();
        const int r = group().doOperation(groups::DG_MODE_PROGRAM, "Programming...");
        return r;
    }
};

struct UnprogrammableCase {
    const char* name;
    std::uint32_t end;
};

void PrintTo(const UnprogrammableCase& c, std::ostream* out) { *out << c.name; }

class EpromStreamUnprogrammable : public EpromStreamFailures, public ::testing::WithParamInterface<UnprogrammableCase> {};

TEST_P(EpromStreamUnprogrammable, ReportsTheCellAndStopsThere)
{
    connect();
    ASSERT_TRUE(select("AMD", "AM27C256"));
    insert("27c256", {{"unprogrammable", {0x10}}});
    auto data = pattern(0x100);
    data[0x10] = 0x55;
    fillBuffer(data);
    EXPECT_EQ(program(0, GetParam().end), 0);
    EXPECT_EQ(colouredLogLines(), (std::vector<Line>{{LogKind::Detail, "Programming..."},
                                             {LogKind::Error, "Program Error !"},
                                             {LogKind::Detail, "Buffer data    : 55"},
                                             {LogKind::Detail, "Device data    : FF"},
                                             {LogKind::Detail, "Stop at address : (hex)10, (dec)16 "}}));
    // Nothing past the cell was written.
    EXPECT_EQ(chipContents()[0x0F], data[0x0F]);
    EXPECT_EQ(chipContents()[0x11], 0xFF);
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, EpromStreamUnprogrammable,
                         ::testing::Values(UnprogrammableCase{"MidRange", 0xFF}, UnprogrammableCase{"LastUnit", 0x10}),
                         testnames::printed);

TEST_F(EpromStreamFailures, AFailingWordShowsBothBytesAndBothStopLines)
{
    connect();
    ASSERT_TRUE(select("AMD", "AM27C1024"));
    insert("27c1024", {{"unprogrammable", {0x100}}});
    auto data = pattern(0x400);
    data[0x200] = 0x34;
    data[0x201] = 0x12;
    fillBuffer(data);
    EXPECT_EQ(program(0, 0x1FF), 0);
    EXPECT_EQ(colouredLogLines(), (std::vector<Line>{{LogKind::Detail, "Programming..."},
                                             {LogKind::Error, "Program Error !"},
                                             {LogKind::Detail, "Buffer data    : 1234"},
                                             {LogKind::Detail, "Device data    : FFFF"},
                                             {LogKind::Detail, "Stop at device address : (hex)100, (dec)256 "},
                                             {LogKind::Detail, "Stop at buffer address : (hex)200, (dec)512 "}}));
    EXPECT_TRUE(sim.violations().empty());
}

TEST_F(EpromStreamFailures, AStuckEepromCellFailsThePreErase)
{
    connect();
    ASSERT_TRUE(select("ATMEL", "AT28C64B"));
    insert("28c64", {{"stuck", {0x80, 0xFF}}});
    clearRecords();
    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(groups::currentGroup()->executeCommand(groups::DG_CMD_ERASE), 1);
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"PreErasing...", "PreErase state : 00", "Device data    : FF",
                                        "Stop at address : (hex)80, (dec)128 "}));
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"PreErasing error !"});
    EXPECT_EQ(services.logLines(LogKind::Step), std::vector<std::string>{"Erasing..."});
    EXPECT_EQ(services.callsOf(Kind::StatCountFailure).size(), 1u);
}

TEST_F(EpromStreamFailures, TheLinkDyingMidStreamStopsAtTheUnitInProgress)
{
    connect();
    ASSERT_TRUE(select("AMD", "AM27C256"));
    insert("27c256");
    fillBuffer(pattern(0x100));
    // Where the stream starts, from a run that completes on the powered socket.
    ASSERT_EQ(group().powerOnCheck(), 1);
    ASSERT_EQ(program(0, 0xFF), 1);
    const auto streams = tracedStreams(sim.strobes());
    ASSERT_EQ(streams.size(), 1u);
    group().powerOff();
    insert("27c256");
    ASSERT_EQ(group().powerOnCheck(), 1);
    clearRecords();
    // The link dies with the 0x41st byte of the stream, unit 0x40's, sent at unit 0x3F: no answer.
    sim.faults().diesAfterStrobes = static_cast<long>(streams[0].firstTransfer) + 0x41;
    EXPECT_EQ(group().doOperation(groups::DG_MODE_PROGRAM, "Programming..."), 0);
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"Programming...", "Stop at address : (hex)3f, (dec)63 "}));
    services.clear();
    group().powerOff();
    const auto status = services.callsOf(Kind::Log);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].a, static_cast<std::uint32_t>(LogKind::Notice));
    EXPECT_EQ(status[0].text, "VOSKAR-MX power off or disconnected from PC !");
    sim.reconnect();
}

struct WeakCase {
    const char* name;
    std::uint16_t radio0;
    int result;
    std::vector<std::string> lines;
};

void PrintTo(const WeakCase& c, std::ostream* out) { *out << c.name; }

class EpromStreamWeakCell : public EpromStreamFailures, public ::testing::WithParamInterface<WeakCase> {};

// DEVINIT puts the verify supply on the chip: cell 0x10 reads blank below 4.80 V.
TEST_P(EpromStreamWeakCell, FailsOnlyBelowItsSupply)
{
    const WeakCase& c = GetParam();
    connect();
    ASSERT_TRUE(select("AMD", "AM27C256"));
    auto chip = testsim::chip("27c256", {{"weak", {0x10, 480}}});
    chip.contents = pattern(0x8000);
    ASSERT_TRUE(sim.firmware().insertChip(chip));
    fillBuffer(pattern(0x8000));
    options().num[1] = 0xFF;
    options().radio[0] = c.radio0;
    clearRecords();
    EXPECT_EQ(groups::currentGroup()->executeCommand(groups::DG_CMD_VERIFY), 1);
    EXPECT_EQ(services.callsOf(Kind::StatCountSuccess).size(), static_cast<std::size_t>(c.result));
    EXPECT_EQ(logLines(), c.lines);
    EXPECT_EQ(*groups::vccCell(groups::memCells()), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Supplies, EpromStreamWeakCell,
    ::testing::Values(WeakCase{"FivePercent", 0, 0,
                               {"Verifying at 4.75", "Verify error !", "Buffer data    : 71",
                                "Device data    : FF", "Stop at address : (hex)10, (dec)16 "}},
                      WeakCase{"Once", 2, 1, {"Verifying at 5", "Verify complete."}}),
    testnames::printed);

struct CompareCase {
    const char* name;
    int screenful;                 // what each log line answers
    std::vector<int> offerAnswers; // at each page break: 1 Cancel, 0 Next
    int result;
    std::size_t differences;       // listed
};

void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class EpromStreamCompare : public EpromStreamFailures, public ::testing::WithParamInterface<CompareCase> {};

// Differences are listed and do not fail the compare; at a full page Cancel stops it and Next goes
// on.
TEST_P(EpromStreamCompare, ListsEveryDifference)
{
    const CompareCase& c = GetParam();
    connect();
    ASSERT_TRUE(select("AMD", "AM27C256"));
    auto chip = testsim::chip("27c256");
    chip.contents = pattern(0x8000);
    chip.contents[0x10] = 0x00;
    chip.contents[0x20] = 0x01;
    chip.contents[0x7FFF] = 0x02;
    ASSERT_TRUE(sim.firmware().insertChip(chip));
    auto data = pattern(0x8000);
    data[0x10] = 0x55;
    fillBuffer(data);
    clearRecords();
    services.setScreenfulAnswer(c.screenful);
    for (int answer : c.offerAnswers)
        services.queueOfferNextAnswer(answer);
    EXPECT_EQ(groups::currentGroup()->executeCommand(groups::DG_CMD_COMPARE), 1);
    const std::vector<std::string> all = {
        "Address = 00000010h, Device data = 00h, Buffer data = 55h",
        "Address = 00000020h, Device data = 01h, Buffer data = E1h",
        "Address = 00007FFFh, Device data = 02h, Buffer data = 6Dh"};
    std::vector<std::string> want = {"Compare..."};
    want.insert(want.end(), all.begin(), all.begin() + static_cast<long>(c.differences));
    if (c.result)
        want.push_back("Compare complete.");
    else
        want.push_back("Stop at address : (hex)10, (dec)16 ");
    std::vector<std::string> lines = logLines();
    if (!c.result) {
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "User break !");
        lines.erase(lines.end() - 2);
    }
    EXPECT_EQ(lines, want);
    EXPECT_EQ(services.callsOf(Kind::OfferNext).size(), c.offerAnswers.size());
    EXPECT_EQ(services.callsOf(Kind::StatCountSuccess).size(), c.result ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, EpromStreamCompare,
                         ::testing::Values(CompareCase{"NoPageBreak", 0, {}, 1, 3},
                                           CompareCase{"NextAtEachBreak", 1, {0, 0, 0}, 1, 3},
                                           CompareCase{"CancelAtTheFirst", 1, {1}, 0, 1}),
                         testnames::printed);

} // namespace
