// A family file built from its text source, its devices bound and compiled, and their functions
// run by index on the simulated programmer with a chip in the socket.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "buffers/buffer.h"
#include "tests/simulator/chip_setup.h"
#include "framework/streams/resource_file.h"
#include "programmer/commands/functions.h"
#include "programmer/interpreter/run_function.h"
#include "programmer/kernel/kernel.h"
#include "programmer/records/kernel_status.h"
#include "tools/rez/registration.h"
#include "tests/param_name.h"
#include "tests/programmer/fixtures/bound_kernel.h"

namespace {

using namespace programmer;

constexpr std::uint16_t kNand = 0x10;
constexpr std::uint16_t kEprom = 0x20;
// The values are the indexes passed to runFunction, so their order has to follow the function
// order in the family file.
enum : int { PowerOn, PowerOff, Check, Read, Program, Id, Resident, Builtin };

// Counts calls of the native function, to prove that running it by index really reaches this code.
int builtinRuns = 0;
int builtin()
{
    ++builtinRuns;
    return 1;
}

class EndToEnd : public testlink::SimLinkTest {
protected:
    // The simulated link is set up first, and the classes are registered before anything is read
    // from the family file.
    void SetUp() override
    {
        SimLinkTest::SetUp();
        tools::registerKnownClasses();
        std::string error;
        file = framework::TResourceFile::open(VOSKAR_E2E_FAMILY, error);
        ASSERT_TRUE(file) << error;
    }

    // Reads the kernel, binds the device and puts the chip in the socket.
    void bind(std::uint16_t codeId, const simulator::SocketSetup& chip)
    {
        // The kernel has to be installed before its memory buffer can be set. The trace is cleared
        // last, so that it starts with the first function a test runs. A fatal failure here leaves
        // bind but not the test that called it.
        std::string error;
        ASSERT_TRUE(testlink::installBoundKernel(*file, codeId, cfuns, error)) << error;
        currentKernel()->setMemoryBuffer(&memory, 1);
        ASSERT_TRUE(sim.firmware().insertChip(chip));
        sim.clearTrace();
    }
    std::uint8_t* buf(int i) { return currentKernel()->buffer(i); }

    std::unique_ptr<framework::TResourceFile> file;
    std::array<CFunction, 1> cfuns{builtin};
    // As large as the pattern, 0x8000 bytes, so a chip address is also a buffer address.
    buffers::TBuffer memory{0x8000, 1};
};

simulator::SocketSetup eprom(std::vector<std::uint8_t> contents)
{
    simulator::SocketSetup setup = testsim::chip("eprom");
    setup.contents = std::move(contents);
    return setup;
}

// Cell a holds a x 7 + 3, so no two neighbouring cells are alike.
std::vector<std::uint8_t> pattern()
{
    std::vector<std::uint8_t> cells(0x8000);
    // The values start at 3 and wrap at a byte: cell 36 is 255 and cell 37 is 262 - 256 = 6. They
    // repeat after 256 cells, so cell 256 is 3 again.
    for (std::size_t a = 0; a < cells.size(); ++a)
        cells[a] = static_cast<std::uint8_t>(a * 7 + 3);
    return cells;
}

struct PowerCase {
    const char* name;
    std::uint16_t device;
    const char* chip;
    std::vector<std::uint8_t> commands;
    std::vector<std::uint8_t> pins;
};

// The test framework calls this to print a parameter, which gives a name in place of raw bytes.
void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.name; }

class PowerOnTrace : public EndToEnd, public ::testing::WithParamInterface<PowerCase> {};

// The supply's DAC code and the over-current tests, the ground relay on the ground pin's line,
// the supply driver on the supply pin's line; then the pins power-on leaves set.
TEST_P(PowerOnTrace, IsTheGoldenOne)
{
    const PowerCase& c = GetParam();
    bind(c.device, testsim::chip(c.chip));
    EXPECT_EQ(runFunction(PowerOn), 1);
    // Both traces are compared before PowerOff runs, as its traffic would be added to them. The
    // order of the bytes counts as well as their values.
    EXPECT_EQ(commandBytes(), c.commands);
    EXPECT_EQ(pinBytes(), c.pins);
    EXPECT_TRUE(sim.firmware().socket().powered());
    EXPECT_TRUE(sim.violations().empty());
    EXPECT_EQ(runFunction(PowerOff), 1);
    EXPECT_FALSE(sim.firmware().socket().powered());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PowerOnTrace,
    ::testing::Values(PowerCase{"nand", kNand, "nand",
                                {0x10, 0x02, 0x3f, 0x54, 0x54, 0x1d, 0x2f, 0x1e, 0x2f, 0x54, 0x54, 0x21, 0x3d, 0x54, 0x54},
                                {0x79, 0x7a}},
                      PowerCase{"eprom", kEprom, "eprom",
                                {0x10, 0x00, 0x64, 0x54, 0x54, 0x1d, 0x2f, 0x1e, 0x2f, 0x54, 0x54, 0x1c, 0x4b, 0x54, 0x54},
                                {0x95, 0x96, 0x88, 0x84, 0x78, 0x80, 0x2c, 0x8c, 0x90, 0x74, 0x7d}}),
    [](const auto& p) { return std::string(p.param.name); });

struct CheckCase {
    const char* chip;
    int result;
    std::uint16_t status;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.chip; }

class NandCheck : public EndToEnd, public ::testing::WithParamInterface<CheckCase> {};

// Power-on succeeds with either chip, so the check function is what tells them apart. The wrong
// chip gives result 0 and leaves its reason in the status word.
TEST_P(NandCheck, PassesOnlyOnANand)
{
    bind(kNand, testsim::chip(GetParam().chip));
    ASSERT_EQ(runFunction(PowerOn), 1);
    EXPECT_EQ(runFunction(Check), GetParam().result);
    EXPECT_EQ(kernelStatusWord(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Chips, NandCheck,
                         ::testing::Values(CheckCase{"nand", 1, KST_OK}, CheckCase{"tristate-buffer", 0, 7}),
                         testnames::printed);

TEST_F(EndToEnd, ReadFillsTheFirst256Bytes)
{
    const auto cells = pattern();
    bind(kEprom, eprom(cells));
    // A marker just past the range. The chip holds 3 at this address, so reading one byte too many
    // would overwrite 0x5A.
    memory.setByte(256, 0x5A);
    ASSERT_EQ(runFunction(PowerOn), 1);
    EXPECT_EQ(runFunction(Read), 1);
    for (int a = 0; a < 256; ++a)
        ASSERT_EQ(memory.getByte(a), cells[static_cast<std::size_t>(a)]) << a;
    EXPECT_EQ(memory.getByte(256), 0x5A);
}

TEST_F(EndToEnd, ProgramOfABlankChipReadsBack)
{
    bind(kEprom, testsim::chip("eprom"));
    const auto cells = pattern();
    for (int a = 0; a < 256; ++a)
        memory.setByte(a, cells[static_cast<std::size_t>(a)]);
    ASSERT_EQ(runFunction(PowerOn), 1);
    ASSERT_EQ(runFunction(Program), 1) << kernelStatusWord();
    // Clears the buffer, so that the values compared below can have come from the chip alone.
    for (int a = 0; a < 256; ++a)
        memory.setByte(a, 0);
    ASSERT_EQ(runFunction(Read), 1);
    for (int a = 0; a < 256; ++a)
        ASSERT_EQ(memory.getByte(a), cells[static_cast<std::size_t>(a)]) << a;
    // One write for each of the 256 cells, cell 36 with its value 0xFF included: nothing is
    // skipped and nothing is written twice.
    EXPECT_EQ(sim.firmware().socket().chip()->writeCount(), 256u);
}

// The function leaves its results in kernel buffers 1 and 2, one code at the start of each.
TEST_F(EndToEnd, IdLeavesTheTwoCodes)
{
    bind(kEprom, testsim::chip("eprom"));
    ASSERT_EQ(runFunction(PowerOn), 1);
    EXPECT_EQ(runFunction(Id), 1);
    EXPECT_EQ(buf(1)[0], 0x20);
    EXPECT_EQ(buf(2)[0], 0x0D);
}

TEST_F(EndToEnd, ResidentAndBuiltinFunctionsRun)
{
    bind(kNand, testsim::chip("nand"));
    // The resident function is downloaded before it is run by index. The lamp value read from the
    // firmware shows that it took effect there.
    ASSERT_TRUE(downloadResidentFunctions());
    EXPECT_EQ(runFunction(Resident), 1);
    EXPECT_EQ(sim.firmware().lamp(), 4);
    // The counter is global and may hold runs from another test.
    builtinRuns = 0;
    EXPECT_EQ(runFunction(Builtin), 1);
    EXPECT_EQ(builtinRuns, 1);
    EXPECT_TRUE(sim.violations().empty());
}

class LinkDies : public EndToEnd, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LinkDies, MidFunctionGivesStatus1)
{
    bind(kEprom, eprom(pattern()));
    ASSERT_EQ(runFunction(PowerOn), 1);
    // Set after power-on, so the count applies to the read function alone. The three limits cut
    // the link at its start and at two later points; each time the function must return 0 with the
    // timeout status instead of hanging.
    sim.faults().diesAfterStrobes = GetParam();
    EXPECT_EQ(runFunction(Read), 0);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

INSTANTIATE_TEST_SUITE_P(AfterBytes, LinkDies, ::testing::Values(1u, 40u, 2000u),
                         [](const auto& n) { return "After" + std::to_string(n.param) + "Strobes"; });

} // namespace
