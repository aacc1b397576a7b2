// The sample JEDEC family's algorithms on the simulated programmer: a device of GB_____.rez
// bound and compiled, its functions run by their defined names as the group runs them around a
// walk (DEVINIT, LOAD or PROGRAM per row, DEVRESET), with a simple PLD in the socket.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "framework/streams/resource_file.h"
#include "programmer/devcode/var.h"
#include "programmer/family/defined_name.h"
#include "programmer/interpreter/run_function.h"
#include "programmer/kernel/kernel.h"
#include "programmer/records/kernel_status.h"
#include "simulator/socket/chips/simple_pld.h"
#include "tests/param_name.h"
#include "tests/programmer/fixtures/bound_kernel.h"
#include "tests/simulator/chip_setup.h"
#include "tools/rez/registration.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace programmer;
using Bytes = std::vector<std::uint8_t>;

struct Pinout {
    std::uint16_t device;
    const char* chip;
    int vppLine; // pin 2 seated right
};
const Pinout k16V8{0x41, "pld16v8", 15};
const Pinout k22V10{0x42, "pld22v10", 13};

class JedecAlgorithms : public testlink::SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        tools::registerKnownClasses();
        std::string error;
        file = framework::TResourceFile::open(std::string(VOSKAR_SAMPLE_DIR) + "/GB_____.rez", error);
        ASSERT_TRUE(file) << error;
        auto object = file->get("DefineName", &error);
        names.reset(dynamic_cast<TDNCol*>(object.release()));
        ASSERT_TRUE(names) << error;
    }

    // Binds the device, seats the chip and powers it up.
    void start(const Pinout& pinout, simulator::ChipParams params = {})
    {
        std::string error;
        ASSERT_TRUE(testlink::installBoundKernel(*file, pinout.device, {}, error)) << error;
        ASSERT_TRUE(sim.firmware().insertChip(testsim::chip(pinout.chip, std::move(params))));
        vppLine = pinout.vppLine;
        ASSERT_EQ(run("_FUN_POWERON"), 1);
        ASSERT_TRUE(sim.firmware().socket().powered());
    }

    int index(const char* name) const
    {
        const auto value = names->lookup(name);
        EXPECT_TRUE(value) << name;
        return value.value_or(-1);
    }
    int run(const char* function) { return runFunction(index(function)); }
    std::uint8_t* cell(const char* buffer) { return currentKernel()->buffer(index(buffer)); }

    // The cells as the group sets them for a record of row r: data out and data in the pattern,
    // the mask its first bits bits.
    void setRecord(std::uint16_t row, const Bytes& data, int bits)
    {
        std::memcpy(cell("_BUF_PLine"), &row, sizeof row);
        std::memset(cell("_BUF_DataMask"), 0, kKernelBufferSize);
        for (int b = 0; b < bits; ++b)
            cell("_BUF_DataMask")[b / 8] |= static_cast<std::uint8_t>(1u << (b % 8));
        std::memset(cell("_BUF_DataOut"), 0, kKernelBufferSize);
        std::copy(data.begin(), data.end(), cell("_BUF_DataOut"));
        std::copy(data.begin(), data.end(), cell("_BUF_DataIn"));
    }
    // Data in over the mask, as the group compares it.
    Bytes dataIn(std::size_t n)
    {
        Bytes in(cell("_BUF_DataIn"), cell("_BUF_DataIn") + n);
        for (std::size_t k = 0; k < n; ++k)
            in[k] &= cell("_BUF_DataMask")[k];
        return in;
    }
    // LOAD of row r with its data in cleared first.
    Bytes load(std::uint16_t row, int bits)
    {
        setRecord(row, {}, bits);
        std::memset(cell("_BUF_DataIn"), 0, kKernelBufferSize);
        EXPECT_EQ(run("_FUN_LOAD"), 1) << kernelStatusWord();
        return dataIn(static_cast<std::size_t>(bits + 7) / 8);
    }
    Bytes contents() const { return sim.firmware().socket().chip()->contents(); }
    const simulator::SimplePld& pld() const
    {
        return dynamic_cast<const simulator::SimplePld&>(*sim.firmware().socket().chip());
    }
    int vpp() const { return sim.firmware().socket().volts(vppLine); }

    std::unique_ptr<framework::TResourceFile> file;
    std::unique_ptr<TDNCol> names;
    int vppLine = 0;
};

// bits bits of a pattern with no two neighbouring bytes alike; the bits past them 0.
Bytes pattern(int bits)
{
    Bytes out(static_cast<std::size_t>(bits + 7) / 8);
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = static_cast<std::uint8_t>(0xA5 ^ (k * 0x1F));
    if (bits % 8 != 0)
        out.back() &= static_cast<std::uint8_t>((1u << (bits % 8)) - 1);
    return out;
}

Bytes ones(int bits)
{
    Bytes out(static_cast<std::size_t>(bits + 7) / 8, 0xFF);
    if (bits % 8 != 0)
        out.back() = static_cast<std::uint8_t>((1u << (bits % 8)) - 1);
    return out;
}

struct RowCase {
    const char* name;
    Pinout pinout;
    std::uint16_t row;
    int bits;
    std::size_t offset; // of the row in the chip's contents
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class JedecRows : public JedecAlgorithms, public ::testing::WithParamInterface<RowCase> {};

// Edit mode from DEVINIT to DEVRESET; the programmed row reads back as it was sent, in the
// chip's cells too, and leaves its neighbours blank.
TEST_P(JedecRows, ProgramReadsBackAndLandsInTheCells)
{
    const RowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.pinout));
    const Bytes blank = contents();
    const Bytes data = pattern(c.bits);
    ASSERT_EQ(run("_FUN_DEVINIT"), 1);
    EXPECT_GE(vpp(), simulator::SimplePld::kEditVolts);
    setRecord(c.row, data, c.bits);
    ASSERT_EQ(run("_FUN_PROGRAM"), 1) << kernelStatusWord();
    EXPECT_EQ(dataIn(data.size()), data);
    EXPECT_EQ(load(c.row, c.bits), data);
    EXPECT_EQ(load(static_cast<std::uint16_t>(c.row ^ 1), c.bits), ones(c.bits));
    ASSERT_EQ(run("_FUN_DEVRESET"), 1);
    EXPECT_LT(vpp(), simulator::SimplePld::kEditVolts);
    EXPECT_EQ(run("_FUN_POWEROFF"), 1);

    Bytes expected = blank;
    std::copy(data.begin(), data.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
    if (c.bits % 8 != 0)
        expected[c.offset + data.size() - 1] = blank[c.offset + data.size() - 1] & (data.back() | ~ones(c.bits).back());
    EXPECT_EQ(contents(), expected);
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, JedecRows,
                         ::testing::Values(RowCase{"Pld16v8Row0", k16V8, 0, 64, 0},
                                           RowCase{"Pld16v8Row33", k16V8, 33, 82, 33 * 8},
                                           RowCase{"Pld22v10Row0", k22V10, 0, 132, 0},
                                           RowCase{"Pld22v10Row44", k22V10, 44, 20, 44 * 17}),
                         testnames::printed);

TEST_F(JedecAlgorithms, EraseGivesAllOnes)
{
    ASSERT_NO_FATAL_FAILURE(start(k16V8));
    const Bytes blank = contents();
    ASSERT_EQ(run("_FUN_DEVINIT"), 1);
    setRecord(0, pattern(64), 64);
    ASSERT_EQ(run("_FUN_PROGRAM"), 1);
    ASSERT_NE(contents(), blank);
    ASSERT_EQ(run("_FUN_ERASE"), 1);
    EXPECT_EQ(load(0, 64), ones(64));
    EXPECT_EQ(load(33, 82), ones(82));
    ASSERT_EQ(run("_FUN_DEVRESET"), 1);
    EXPECT_EQ(contents(), blank);
}

// Secured, the rows read as ones and take nothing; an erase lifts the security.
TEST_F(JedecAlgorithms, SecureMakesReadsAllOnesUntilAnErase)
{
    ASSERT_NO_FATAL_FAILURE(start(k16V8));
    const Bytes data = pattern(64);
    ASSERT_EQ(run("_FUN_DEVINIT"), 1);
    setRecord(0, data, 64);
    ASSERT_EQ(run("_FUN_PROGRAM"), 1);
    ASSERT_EQ(run("_FUN_SECU"), 1);
    EXPECT_EQ(load(0, 64), ones(64));
    EXPECT_TRUE(pld().secured());
    ASSERT_EQ(run("_FUN_ERASE"), 1);
    EXPECT_FALSE(pld().secured());
    setRecord(0, data, 64);
    ASSERT_EQ(run("_FUN_PROGRAM"), 1);
    EXPECT_EQ(dataIn(8), data);
}

struct FaultCase {
    const char* name;
    simulator::ChipParams params;
    int vpp; // the VPP variable in 10 mV
    std::uint16_t row;
    Bytes readBack; // data in over the mask after PROGRAM of the pattern
    bool cellsChange;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class JedecFaults : public JedecAlgorithms, public ::testing::WithParamInterface<FaultCase> {};

// What a walk's comparison sees when the chip does not take a row: the read-back differs from
// the data sent, and the kernel functions themselves still succeed.
TEST_P(JedecFaults, ShowInTheReadBack)
{
    const FaultCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(k16V8, c.params));
    kernelVariable(index("_VAR_VPP"))->parameter = c.vpp;
    const Bytes blank = contents();
    ASSERT_EQ(run("_FUN_DEVINIT"), 1);
    setRecord(c.row, pattern(64), 64);
    ASSERT_EQ(run("_FUN_PROGRAM"), 1) << kernelStatusWord();
    if (!c.readBack.empty()) {
        EXPECT_EQ(dataIn(8), c.readBack);
    }
    EXPECT_NE(dataIn(8), pattern(64));
    EXPECT_EQ(run("_FUN_DEVRESET"), 1);
    EXPECT_EQ(contents() != blank, c.cellsChange);
}

Bytes withBit(Bytes bytes, int bit)
{
    bytes[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Chips, JedecFaults,
    ::testing::Values(FaultCase{"ARowPastTheChip", {}, 1200, 34, ones(64), false},
                      FaultCase{"AnUnprogrammableCell", {{"unprogrammable", {0, 1}}}, 1200, 0, withBit(pattern(64), 1), true},
                      FaultCase{"VppBelowEditMode", {}, 1100, 0, {}, false}),
    testnames::printed);

// A link that dies mid-row fails the function with the time-out status.
TEST_F(JedecAlgorithms, ALinkDyingMidRowFailsTheFunction)
{
    ASSERT_NO_FATAL_FAILURE(start(k16V8));
    ASSERT_EQ(run("_FUN_DEVINIT"), 1);
    setRecord(0, pattern(64), 64);
    sim.faults().diesAfterStrobes = 20;
    EXPECT_EQ(run("_FUN_PROGRAM"), 0);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

} // namespace
