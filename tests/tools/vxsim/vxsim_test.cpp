// vxsim on a home directory: a chip put in, shown, read through the link by the simulated
// programmer that voskarx-sim runs, and taken out; every bad argument leaves the file as it was.
#include "tests/programmer/primitives/memory_identify.h"
#include "tests/simulator/temp_home.h"

#include "platform/port/port_table.h"
#include "programmer/commands/link_test.h"
#include "programmer/link/link_state.h"
#include "programmer/link/lpt_ports.h"
#include "simulator/sim_port.h"
#include "simulator/socket/chips/chip_factory.h"
#include "simulator/state_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace {

struct Outcome {
    int exit;
    std::string out, err;
};

// vxsim with these arguments after the home.
Outcome vxsim(const testsim::TempHome& home, const std::string& arguments)
{
    const std::string errFile = home.file("stderr");
    std::FILE* p = ::popen((std::string(VXSIM) + " " + home.path() + " " + arguments + " 2>" + errFile).c_str(), "r");
    Outcome run;
    std::array<char, 256> chunk{};
    while (p && std::fgets(chunk.data(), chunk.size(), p))
        run.out += chunk.data();
    const int status = p ? ::pclose(p) : -1;
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = home.read("stderr");
    std::remove(errFile.c_str());
    return run;
}

// The manufacturer and device codes of the chip in home's socket, read through the link from
// the programmer that voskarx-sim would run on that home.
std::pair<std::uint8_t, std::uint8_t> codesThroughTheLink(const testsim::TempHome& home)
{
    std::ostringstream diag;
    simulator::SimPortProvider provider(home.path(), diag);
    platform::FakeTickClock clock;
    platform::PortTable ports(provider);
    programmer::linkStart(ports, clock);
    programmer::detectLptPorts();
    std::int16_t index = 0;
    EXPECT_TRUE(programmer::findProgrammer(index));
    const auto codes = testlink::identifyMemory(true);
    programmer::linkStop();
    EXPECT_EQ(diag.str(), "");
    return codes;
}

TEST(Vxsim, InsertShowReadThroughTheLinkRemove)
{
    testsim::TempHome home;
    const Outcome insert = vxsim(home, "insert eprom --id 0x1E,0x8C");
    ASSERT_EQ(insert.exit, 0) << insert.err;
    EXPECT_EQ(insert.out + insert.err, "");
    const Outcome shown = vxsim(home, "show");
    EXPECT_EQ(shown.exit, 0);
    EXPECT_EQ(shown.out, "firmware version: VOSKAR-MX: V2.10\n"
                         "power: on\n"
                         "operation counter: 0\n"
                         "socket: eprom (28 pins), seated right\n"
                         "parameters: codes=30,140\n"
                         "contents: erased, 32768 bytes\n"
                         "faults: none\n");
    EXPECT_EQ(codesThroughTheLink(home), std::make_pair(std::uint8_t{0x1E}, std::uint8_t{0x8C}));
    ASSERT_EQ(vxsim(home, "remove").exit, 0);
    EXPECT_NE(vxsim(home, "show").out.find("socket: empty\n"), std::string::npos);
}

TEST(Vxsim, PlacementImageFaultsPowerAndParametersShow)
{
    testsim::TempHome home;
    std::string image(32 * 1024, '\xFF');
    image[0] = 0x12;
    home.write("image.bin", image);
    ASSERT_EQ(vxsim(home, "insert eprom --raised 2 --turned --lifted 3,4 --image " + home.file("image.bin")).exit, 0);
    ASSERT_EQ(vxsim(home, "fault stuck 0x10 0x5A").exit, 0);
    ASSERT_EQ(vxsim(home, "fault stuck 0x10 0x00").exit, 0);   // the same cell again: replaced
    ASSERT_EQ(vxsim(home, "fault unprogrammable 7").exit, 0);
    ASSERT_EQ(vxsim(home, "set blank 0").exit, 0);
    ASSERT_EQ(vxsim(home, "power off").exit, 0);
    const std::string shown = vxsim(home, "show").out;
    EXPECT_NE(shown.find("power: off (the programmer does not answer)\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("socket: eprom (28 pins), raised 2 rows, turned round, pins 3,4 lifted\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("parameters: blank=0\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("contents: 32768 bytes, checksum 7F13h\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("faults: cell 0x10 stuck at 0x00; cell 0x7 unprogrammable\n"), std::string::npos) << shown;
    std::string why;
    const auto state = simulator::readStateFile(home.path(), why);
    ASSERT_TRUE(state) << why;
    EXPECT_TRUE(state->poweredOff);
    ASSERT_EQ(vxsim(home, "clear-faults").exit, 0);
    ASSERT_EQ(vxsim(home, "set blank").exit, 0);
    ASSERT_EQ(vxsim(home, "power on").exit, 0);
    const std::string cleared = vxsim(home, "show").out;
    EXPECT_NE(cleared.find("faults: none\n"), std::string::npos) << cleared;
    EXPECT_NE(cleared.find("parameters: none (the defaults)\n"), std::string::npos) << cleared;
    EXPECT_NE(cleared.find("power: on\n"), std::string::npos) << cleared;
}

TEST(Vxsim, APldsUnprogrammableCellsShowByRowAndBit)
{
    testsim::TempHome home;
    ASSERT_EQ(vxsim(home, "insert pld16v8").exit, 0);
    ASSERT_EQ(vxsim(home, "set unprogrammable 3,5,33,81").exit, 0);
    ASSERT_EQ(vxsim(home, "set secured 1").exit, 0);
    EXPECT_EQ(vxsim(home, "set unprogrammable 34,0").exit, 1);
    const std::string shown = vxsim(home, "show").out;
    EXPECT_NE(shown.find("parameters: secured=1\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("contents: erased, 275 bytes\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("faults: row 3 bit 5 unprogrammable; row 33 bit 81 unprogrammable\n"), std::string::npos) << shown;
}

TEST(Vxsim, APldsFaultTakesARowAndABit)
{
    testsim::TempHome home;
    ASSERT_EQ(vxsim(home, "insert pld16v8").exit, 0);
    ASSERT_EQ(vxsim(home, "fault unprogrammable 3 5").exit, 0);
    ASSERT_EQ(vxsim(home, "fault unprogrammable 33 81").exit, 0);
    ASSERT_EQ(vxsim(home, "fault unprogrammable 3 5").exit, 0); // the same cell again: kept once
    ASSERT_EQ(vxsim(home, "fault unprogrammable 3 6").exit, 0); // the same row, another bit
    const std::string before = home.read(simulator::kStateFileName);
    const Outcome single = vxsim(home, "fault unprogrammable 7");
    EXPECT_EQ(single.exit, 2);
    EXPECT_EQ(single.err.substr(0, single.err.find('\n')), "vxsim: fault takes stuck ADDRESS VALUE or unprogrammable ROW BIT");
    const Outcome pastTheRows = vxsim(home, "fault unprogrammable 34 0");
    EXPECT_EQ(pastTheRows.exit, 1);
    EXPECT_EQ(pastTheRows.err.substr(0, pastTheRows.err.find('\n')),
              "vxsim: the simulator refuses the chip as set: socket pld16v8 unprogrammable=33,81,3,5,3,6,34,0");
    EXPECT_EQ(vxsim(home, "fault unprogrammable 3 x").exit, 2);
    EXPECT_EQ(home.read(simulator::kStateFileName), before);
    const std::string shown = vxsim(home, "show").out;
    EXPECT_NE(shown.find("faults: row 33 bit 81 unprogrammable; row 3 bit 5 unprogrammable; row 3 bit 6 unprogrammable\n"),
              std::string::npos)
        << shown;
}

TEST(Vxsim, ListModelsReadsTheSimulatorsTable)
{
    testsim::TempHome home;
    const Outcome run = vxsim(home, "list-models");
    EXPECT_EQ(run.exit, 0);
    for (const simulator::ChipKind& row : simulator::chipKinds())
        EXPECT_NE(run.out.find(std::string(row.kind) + " "), std::string::npos) << row.kind;
    EXPECT_NE(run.out.find("eprom            28 pins                  parameters: blank, codes, stuck, unprogrammable, weak\n"),
              std::string::npos)
        << run.out;
}

struct BadArguments {
    const char* name;
    const char* arguments;
    int exit;
    const char* firstLine;
};

void PrintTo(const BadArguments& row, std::ostream* out) { *out << row.name; }

class VxsimRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(VxsimRefuses, WithUsageOrAClearErrorAndTheFileUnchanged)
{
    testsim::TempHome home;
    ASSERT_EQ(vxsim(home, "insert eeprom").exit, 0);
    const std::string before = home.read(simulator::kStateFileName);
    const Outcome run = vxsim(home, GetParam().arguments);
    EXPECT_EQ(run.exit, GetParam().exit);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().firstLine) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(home.read(simulator::kStateFileName), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VxsimRefuses,
    ::testing::Values(
        BadArguments{"UnknownCommand", "polish", 2, "usage: vxsim HOME COMMAND [ARGUMENTS] | vxsim list-models"},
        BadArguments{"ShowWithArguments", "show all", 2, "usage: vxsim HOME COMMAND [ARGUMENTS] | vxsim list-models"},
        BadArguments{"UnknownModel", "insert flux", 1, "vxsim: no chip model flux (vxsim list-models lists them)"},
        BadArguments{"SocketTaken", "insert eprom", 1, "vxsim: the socket holds a chip (eeprom); remove it first"},
        BadArguments{"InsertWithoutModel", "insert", 2, "vxsim: insert needs a MODEL"},
        BadArguments{"FaultWithoutValue", "fault stuck 5", 2, "vxsim: fault takes stuck ADDRESS VALUE or unprogrammable ADDRESS"},
        BadArguments{"FaultValueTooBig", "fault stuck 5 256", 2, "vxsim: ADDRESS is a number, VALUE a number from 0 to 255"},
        BadArguments{"FaultPastTheChip", "fault stuck 0x2000 0", 1,
                     "vxsim: the simulator refuses the chip as set: socket eeprom stuck=8192,0"},
        BadArguments{"PowerSideways", "power sideways", 2, "vxsim: power takes off or on"},
        BadArguments{"UnknownParameter", "set colour 1", 1,
                     "vxsim: eeprom takes no parameter colour; it takes: blank, codes, stuck, unprogrammable, weak"},
        BadArguments{"ParameterOutOfRange", "set blank 256", 1,
                     "vxsim: the simulator refuses the chip as set: socket eeprom blank=256"},
        BadArguments{"ParameterNotANumber", "set blank ff", 2, "vxsim: the values of blank are numbers, not ff"},
        BadArguments{"UnknownArgument", "remove now", 2, "vxsim: remove takes no arguments"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Vxsim, InsertOptionsAreChecked)
{
    testsim::TempHome home;
    home.write("short.bin", std::string(100, '\0'));
    struct Case { const char* arguments; int exit; const char* firstLine; };
    const Case cases[] = {
        {"insert eprom --raised 48", 2, "vxsim: --raised takes a number of rows from 0 to 47, not 48"},
        {"insert eprom --lifted 3,x", 2, "vxsim: --lifted takes pin numbers joined by commas, not 3,x"},
        {"insert eprom --id 1", 2, "vxsim: --id takes MAN,DEV, two numbers from 0 to 255, not 1"},
        {"insert nand --id 1,2", 1, "vxsim: nand has no ID codes"},
        {"insert nand --image short.bin", 1, "vxsim: nand holds no contents"},
        {"insert eprom --image", 2, "vxsim: --image needs a value"},
        {"insert eprom --colour red", 2, "vxsim: unknown argument --colour"},
        {"insert eprom --lifted 0", 1, "vxsim: the simulator refuses the chip as set: socket eprom lifted=0"},
    };
    for (const Case& c : cases) {
        const Outcome run = vxsim(home, c.arguments);
        EXPECT_EQ(run.exit, c.exit) << c.arguments;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine) << c.arguments;
        EXPECT_FALSE(home.exists(simulator::kStateFileName)) << c.arguments;
    }
    const Outcome shortImage = vxsim(home, "insert eprom --image " + home.file("short.bin"));
    EXPECT_EQ(shortImage.err, "vxsim: " + home.file("short.bin") + ": eprom holds 32768 bytes, the image has 100\n");
}

TEST(Vxsim, AnUnreadableStateFileIsNamedWithItsLineAndLeftAlone)
{
    testsim::TempHome home;
    std::ostringstream diag;
    ASSERT_TRUE(simulator::saveState(home.path(), simulator::SimState{}, diag));
    std::string text = home.read(simulator::kStateFileName);
    text.replace(text.find("area80 ") + 7, 1, "Z");
    home.write(simulator::kStateFileName, text);
    for (const char* command : {"show", "power off"}) {
        const Outcome run = vxsim(home, command);
        EXPECT_EQ(run.exit, 1);
        EXPECT_EQ(run.err, "vxsim: " + home.file(simulator::kStateFileName) +
                               ":4: not \"area80\" and 512 bytes in hex; the file is left as it is\n");
        EXPECT_EQ(home.read(simulator::kStateFileName), text);
        EXPECT_FALSE(home.exists(simulator::kBadStateFileName));
    }
}

} // namespace
