// The command dispatcher: editors and dialogs run at once, device commands pass the gates and
// are counted, anything else is not the group's.
#include "group_fixture.h"

#include "groups/base/group_commands.h"
#include "groups/options/current_records.h"
#include "groups/options/option_layouts.h"
#include "tests/param_name.h"
#include "wire/wire_protocol.h"

namespace {

using namespace probe;
using namespace groups;

class Dispatcher : public GroupTest {};

// The built-in images the simulator received, in order.
std::vector<int> imagesSent(const std::vector<std::vector<std::uint8_t>>& imagePackets)
{
    std::vector<int> images;
    for (const auto& p : imagePackets) {
        int k = -1;
        for (int i = 0; i < 2; ++i)
            if (p.size() == 3 + wire::kConfigImageSize &&
                std::equal(p.begin() + 3, p.end(), wire::kBuiltinImages[static_cast<std::size_t>(i)].begin()))
                k = i;
        images.push_back(k);
    }
    return images;
}

struct GateCase {
    const char* name;
    const char* version; // null: no programmer found (demo mode)
    bool deadLink;
    std::uint16_t reqMask;
    std::uint16_t device;
    LogKind refusalKind;
    const char* refusal; // null: the command runs
    std::vector<int> images; // built-in images sent over two commands
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class DispatcherGates : public GroupTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(DispatcherGates, RefuseWithTheirLineOrSendTheImageOnce)
{
    const GateCase& c = GetParam();
    if (c.version)
        connect(c.version);
    ASSERT_TRUE(build(c.device, 0, c.reqMask));
    sim.faults().disconnected = c.deadLink;
    clearRecords();
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(group().executeCommand(DG_CMD_READ), 1);
    if (c.refusal) {
        const ui::RecordedCall line = logCall(c.refusalKind, c.refusal);
        const ui::RecordedCall timer = call(Kind::StartTimer);
        EXPECT_EQ(services.calls(), (std::vector<ui::RecordedCall>{timer, line, timer, line}));
        EXPECT_TRUE(packets(wire::cmd::kLamp).empty());
    } else {
        EXPECT_EQ(services.callsOf(Kind::StatCountSuccess).size(), 2u);
    }
    EXPECT_EQ(imagesSent(packets(wire::cmd::kLoadImage)), c.images);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherGates,
    ::testing::Values(
        GateCase{"Demo", nullptr, false, 1, kPlainDevice, LogKind::Error, "This function is not supported in demo mode !", {}},
        GateCase{"DeadLink", "VOSKAR-MX: V2.10", true, 1, kPlainDevice, LogKind::Notice,
                 "Power on VOSKAR-MX and check parallel port interface !", {}},
        GateCase{"OldFirmware", "VOSKAR-MX: V1.50", false, 2, kPlainDevice, LogKind::Error,
                 "Upgrade F/W 2.0 and H/W B1.0 required !", {}},
        GateCase{"Image0On2_1", "VOSKAR-MX: V2.10", false, 1, kPlainDevice, LogKind::Error, nullptr, {0}},
        GateCase{"Image1On2_0", "VOSKAR-MX: V2.00", false, 1, kImageOneDevice, LogKind::Error, nullptr, {1}},
        GateCase{"Image1On2_1", "VOSKAR-MX: V2.10", false, 1, kImageOneDevice, LogKind::Error, nullptr, {}}),
    testnames::printed);

TEST_F(Dispatcher, EditorsRunInDemoMode)
{
    ASSERT_TRUE(build());
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_EDIT_BUFFER), 1);
    const auto edits = services.callsOf(Kind::MemEdit);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].object, &deviceBuffer());
    EXPECT_EQ(edits[0].b, 1u);              // the probe's blank value is 0xFF
    EXPECT_EQ(edits[0].c, (1u << 16) | 1u); // word width 1, checksum update
    EXPECT_EQ(services.kinds(), (std::vector<Kind>{Kind::StartTimer, Kind::MemEdit}));
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(Dispatcher, CommandsNotTheGroupsAnswer0WithNothingSent)
{
    connect();
    ASSERT_TRUE(build());
    clearRecords();
    const std::uint16_t commands[] = {999, 0, 261, DG_CMD_MASS_PRODUCTION, DG_CMD_MASS_PRODUCTION_CYCLE};
    for (std::uint16_t command : commands)
        EXPECT_EQ(group().executeCommand(command), 0) << command;
    EXPECT_TRUE(services.calls().empty());
    EXPECT_TRUE(sim.strobes().empty());
}

struct CountCase {
    const char* name;
    const char* operation;
    std::vector<Kind> calls;
    std::uint8_t lampMask;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class DispatcherBookkeeping : public GroupTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DispatcherBookkeeping, CountsTheResultAndSetsTheLamp)
{
    ProbeGroup::names.operation = GetParam().operation;
    connect();
    ASSERT_TRUE(build());
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_BLANK_CHECK), 1);
    EXPECT_EQ(services.kinds(), GetParam().calls);
    EXPECT_EQ(packets(wire::cmd::kLamp), (std::vector<std::vector<std::uint8_t>>{{wire::cmd::kLamp, GetParam().lampMask}}));
    EXPECT_EQ(packets(wire::cmd::kPowerOff).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Results, DispatcherBookkeeping,
    ::testing::Values(CountCase{"Success", "_FUN_PASS",
                                {Kind::StartTimer, Kind::Log, Kind::CloseWork, Kind::LogTime, Kind::StatSetRate,
                                 Kind::StatCountSuccess, Kind::OpCountIncrement, Kind::BeepOk, Kind::RedrawStatBox},
                                4},
                      CountCase{"Failure", "_FUN_FAIL",
                                {Kind::StartTimer, Kind::CloseWork, Kind::LogTime, Kind::StatSetRate,
                                 Kind::StatCountFailure, Kind::BeepFail, Kind::RedrawStatBox},
                                2}),
    testnames::printed);

TEST_F(Dispatcher, ADeclinedEraseOrSecureRecordsNothingAfterItsBox)
{
    connect();
    ASSERT_TRUE(build());
    const std::pair<std::uint16_t, const char*> questions[] = {
        {DG_CMD_ERASE, "Are you sure want to erase the device ?"}, {DG_CMD_SECURE, "Do you want to secure the device ?"}};
    for (const auto& [command, question] : questions) {
        clearRecords();
        EXPECT_EQ(group().executeCommand(command), 1);
        ASSERT_FALSE(services.calls().empty());
        const ui::RecordedCall& last = services.calls().back();
        EXPECT_EQ(last.kind, Kind::Box);
        EXPECT_EQ(last.text, question);
        EXPECT_EQ(last.a, ui::kBoxConfirmOkCancel);
        EXPECT_TRUE(packets(wire::cmd::kLamp).empty());
    }
    services.queueBoxAnswer(ui::kCmOK);
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_ERASE), 1);
    EXPECT_EQ(services.callsOf(Kind::StatCountSuccess).size(), 1u);
}

TEST_F(Dispatcher, TheOptionsDialogShowsTheLayoutThenRunsPostOptionWhenBound)
{
    for (bool bound : {true, false}) {
        resetModules();
        if (!bound)
            ProbeGroup::names.functions = {FUN_POWERON};
        ASSERT_TRUE(build());
        clearRecords();
        EXPECT_EQ(group().executeCommand(DG_CMD_OPERATION_OPTIONS), 1);
        const auto dialogs = services.callsOf(Kind::Cfig);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].second, &memOptDesc);
        EXPECT_EQ(dialogs[0].object, &currentOptionBlock()->options);
        EXPECT_EQ(dialogs[0].text, "Device Operation Option");
        EXPECT_EQ(dialogs[0].a, 40u);
        EXPECT_EQ(services.logLines(LogKind::Detail),
                  bound ? std::vector<std::string>{"PostOption"} : std::vector<std::string>{});
    }
}

struct ConfigCase {
    const char* name;
    bool layout;
    std::uint16_t device;
    std::vector<Kind> calls;
};

void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

class DispatcherConfiguration : public GroupTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(DispatcherConfiguration, RunsOnlyWithLayoutAndRecord)
{
    ProbeGroup::names.configLayout = GetParam().layout;
    ASSERT_TRUE(build(GetParam().device));
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_CONFIGURATION), 1);
    EXPECT_EQ(services.kinds(), GetParam().calls);
    if (services.callsOf(Kind::Cfig).empty())
        return;
    const ui::RecordedCall dialog = services.callsOf(Kind::Cfig)[0];
    EXPECT_EQ(dialog.second, &memCfgDesc);
    EXPECT_EQ(dialog.object, currentConfigRecord());
    EXPECT_EQ(dialog.text, "Configuration");
    EXPECT_EQ(dialog.a, 0u);
    EXPECT_EQ(services.logLines(LogKind::Detail), (std::vector<std::string>{"PreConfig", "PostConfig"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatcherConfiguration,
    ::testing::Values(ConfigCase{"LayoutAndRecord", true, kPlainDevice, {Kind::StartTimer, Kind::Log, Kind::Cfig, Kind::Log}},
                      ConfigCase{"NoLayout", false, kPlainDevice, {Kind::StartTimer}},
                      ConfigCase{"NoRecord", true, kImageOneDevice, {Kind::StartTimer}}),
    testnames::printed);

TEST_F(Dispatcher, TheParameterDialogShowsTheKernelVariablesAndTheirNames)
{
    ASSERT_TRUE(build());
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_ALGORITHM_PARAMS), 1);
    const auto dialogs = services.callsOf(Kind::DevPara);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].a, 2u);
    EXPECT_EQ(dialogs[0].object, &group().kernel()->variable(0));
    EXPECT_EQ(dialogs[0].second, group().varNames());
    ASSERT_NE(group().varNames(), nullptr);
    EXPECT_EQ(group().varNames()->name(1), "SPARE");
}

TEST_F(Dispatcher, ProjectBlocksGoWithTheFileOptionsAndARefusalKeepsThemToo)
{
    ASSERT_TRUE(build());
    programmer::OptionRecordT options, config;
    buffers::FileIOOptionsT files;
    group().saveGroupBlocks(options, config, files);
    EXPECT_EQ(options, currentOptionBlock()->options);
    EXPECT_EQ(config, *currentConfigRecord());
    EXPECT_EQ(files.fileName, "");

    buffers::FileIOOptionsT project;
    project.fileName = "data.hex";
    project.format = buffers::FIO_FMT_INTEL_HEX;
    programmer::OptionRecordT wrong = options;
    wrong.checkMask ^= 0x100;
    EXPECT_EQ(group().restoreGroupBlocks(wrong, config, project), 0);
    EXPECT_EQ(group().fileOptions().fileName, "");
    options.checkValues ^= 0x2;
    EXPECT_EQ(group().restoreGroupBlocks(options, config, project), 1);
    EXPECT_EQ(group().fileOptions().fileName, "data.hex");
    EXPECT_EQ(group().fileOptions().format, buffers::FIO_FMT_INTEL_HEX);
    EXPECT_EQ(currentOptionBlock()->options, options);
}

} // namespace
