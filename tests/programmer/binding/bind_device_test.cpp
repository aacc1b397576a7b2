// Binding a device of a family file into the kernel read from it: what lands in the tables, and
// how a device the tables cannot take is refused with the kernel left as read.
#include "binding_fixture.h"
#include "tests/programmer/fixtures/kernel_of_file.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/commands/command_state.h"
#include "programmer/devcode/var.h"
#include "tools/rez/bound_dump.h"

namespace {

using namespace programmer;
using bindtest::BindingTest;

// Writes the kernel out as bytes, so that its header before and after a binding can be compared
// piece by piece.
std::vector<std::uint8_t> headerBytes(const TKernel& kernel)
{
    framework::opstream os;
    kernel.write(os);
    return os.bytes();
}

TEST_F(BindingTest, ADeviceFillsTheKernelsTables)
{
    std::string error;
    // Has to be taken before bind(), which replaces part of the header.
    const auto before = headerBytes(*kernel);
    ASSERT_TRUE(bind(0x1a, error)) << error;

    EXPECT_EQ(kernel->pinList(0)[0], 27); // every pin but the ground
    EXPECT_EQ(kernel->pinList(0)[1], 40);
    // Entry 0 of a list is its count and the pins follow. A pin is stored as its number plus a
    // shift, 10 for this device, times 4: 13 becomes 92, and the 19 of single pin 1 becomes 116.
    EXPECT_EQ(kernel->pinList(1)[1], (13 + 10) * 4);
    EXPECT_EQ(kernel->singlePin(0), (21 + 10) * 4);
    EXPECT_EQ(kernel->singlePin(1), (19 + 10) * 4);

    ASSERT_NE(kernel->variable(0), nullptr);
    EXPECT_EQ(kernel->variable(0)->value, 100);
    // The device defines no variable 1. Its slot stays null and variable 2 keeps its own number,
    // so callers must expect gaps.
    EXPECT_EQ(kernel->variable(1), nullptr);
    EXPECT_EQ(kernel->variable(2)->value, 100);

    EXPECT_TRUE(kernel->function(0).defined);
    // Pin byte of single pin 1 + 2; DAC 1 and the over-current test.
    EXPECT_EQ(kernel->function(0).code, (std::vector<std::uint16_t>{5, 0, (19 + 10) * 4 + 2, 2, 1, 79}));
    // Functions keep their numbers in the same way: 1 is undefined between two defined ones.
    EXPECT_FALSE(kernel->function(1).defined);
    EXPECT_EQ(kernel->function(2).kind, KFN_RESIDENT);
    EXPECT_EQ(kernel->function(2).length, 7);

    const auto* dev = kernel->device();
    ASSERT_NE(dev, nullptr);
    const auto after = headerBytes(*kernel);
    ASSERT_EQ(after.size(), kKernelHeaderSize);
    // The first 28 bytes of the header stay as read, and the rest becomes the family's encoded
    // option block. The size check above keeps both ranges inside the buffer.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 28, before.begin()));
    const auto block = encodeOptionBlock(*dev->famCode->options());
    EXPECT_TRUE(std::equal(after.begin() + 28, after.end(), block.begin(), block.end()));
    EXPECT_EQ(kernel->configBlock(), dev->famCode->config());
    // Both checks compare addresses: the kernel refers to the test's own file and function table
    // and not to copies, so these must live as long as the kernel uses them.
    EXPECT_EQ(kernel->familyFile(), file.get());
    EXPECT_EQ(kernel->cFunctions().data(), cfuns.data());
}

TEST_F(BindingTest, AFamilyWithoutBlocksLeavesTheKernelsOwn)
{
    std::string error;
    ASSERT_TRUE(bind(0x1b, error)) << error;
    // Without an option block in the family, the whole header stays equal to the one read.
    EXPECT_EQ(kernel->header(), asRead);
    EXPECT_FALSE(kernel->configBlock());
    EXPECT_EQ(kernel->variable(1)->value, 25);
    // No ground group: list 0 stays as its group wrote it.
    EXPECT_EQ(kernel->pinList(0)[0], 2);
    // The pins keep the order of their group, 2 before 1. The shift is 17 for this device, so they
    // are stored as 76 and 72.
    EXPECT_EQ(kernel->pinList(0)[1], (2 + 17) * 4);
    EXPECT_EQ(kernel->pinList(0)[2], (1 + 17) * 4);
}

struct Refusal {
    const char* name;
    std::uint16_t codeId;
    const char* error;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages instead of the bytes of the struct.
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class RefusedDevice : public BindingTest, public ::testing::WithParamInterface<Refusal> {};

// A refusal can come after some tables have been filled, so each slot within the header's counts
// is checked to be empty, not only the one at fault.
TEST_P(RefusedDevice, LeavesTheKernelAsRead)
{
    std::string error;
    EXPECT_FALSE(bind(GetParam().codeId, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(kernel->device(), nullptr);
    EXPECT_EQ(kernel->header(), asRead);
    EXPECT_FALSE(kernel->configBlock());
    for (int i = 0; i < asRead.listCount; ++i)
        EXPECT_EQ(kernel->pinList(i), PinList{}) << "list " << i;
    for (int i = 0; i < asRead.pinCount; ++i)
        EXPECT_EQ(kernel->singlePin(i), 0) << "single pin " << i;
    for (int i = 0; i < asRead.varCount; ++i)
        EXPECT_EQ(kernel->variable(i), nullptr) << "variable " << i;
    for (int i = 0; i < asRead.functionCount; ++i)
        EXPECT_FALSE(kernel->function(i).defined) << "function " << i;
    EXPECT_EQ(kernel->familyFile(), nullptr);
}

// Numbers in the tables start at 0, so a kernel with 4 pin lists has 0 to 3 and list 4 is the
// first outside. In the same way single pin 2 is the first outside 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDevice,
    ::testing::Values(
        Refusal{"NoDeviceCodeObject", 0x99, "Device code object D99 not found in GA_____.rez !"},
        Refusal{"PinListPastTheTables", 0x1c, "Device data error in GA_____.rez : P3, pin list 4 outside the kernel's 4 !"},
        Refusal{"SinglePinPastTheTables", 0x1d,
                "Device data error in GA_____.rez : P4, single pin 2 outside the kernel's 2 !"},
        Refusal{"CodeThatDoesNotCompile", 0x1e, "Device data error in GA_____.rez : W1c, byte 0, end if without if !"},
        Refusal{"AMissingObjectAfterTheFunctions", 0x1f, "Device code object N9 not found in GA_____.rez !"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace

namespace {

// The command layer downloads and starts what the current kernel's functions are, with no step
// of its own.
TEST_F(BindingTest, TheCommandLayerSeesTheCurrentKernelsFunctions)
{
    std::string error;
    ASSERT_TRUE(bind(0x1a, error)) << error;
    EXPECT_EQ(detail::commandState().functions, nullptr); // not current yet
    // The fixture's pointer is empty after this move, so the rest of the test reaches the kernel
    // through currentKernel().
    makeKernelCurrent(std::move(kernel));
    const FunctionView* view = detail::commandState().functions;
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->count(), 3);
    EXPECT_EQ(view->kind(2), KFN_RESIDENT);
    const auto code = view->code(2);
    // Words are stored low byte first: 0x55, 0xaa is the word aa55 in the dump of the same
    // function below.
    EXPECT_EQ(std::vector<std::uint8_t>(code.begin(), code.end()),
              (std::vector<std::uint8_t>{0x07, 0x00, 0x02, 0x00, 0x55, 0xaa}));

    // A refusal in the current kernel empties its tables, and the view follows.
    ASSERT_FALSE(bindDeviceCode(*currentKernel(), testlink::deviceOfCode(0x1c), *file, cfuns, error));
    // Fetched again, because the refused binding may have replaced the view that the old pointer
    // refers to.
    view = detail::commandState().functions;
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < view->count(); ++i)
        EXPECT_TRUE(view->code(i).empty()) << i;
}

TEST_F(BindingTest, RezdumpListsTheCompiledFunctions)
{
    std::string out, error;
    // The dump is given the file's image and path and not the fixture's kernel, so the test does
    // not call bind() first.
    ASSERT_TRUE(tools::dumpBoundDevice(file->image(), file->path(), 0x1a, out, error)) << error;
    // Function 1 is undefined and gets no entry. Pin 118 is the stored single pin 1 plus 2, (19 +
    // 10) * 4 + 2, and length 6 is the number of words in function 0's code.
    EXPECT_EQ(out, "D1a bound\n"
                   "function 0 kind 0 length 6\n"
                   "    0  pin 118\n"
                   "    2  setdac 1\n"
                   "    4  overcurrent\n"
                   "function 2 kind 6 length 7\n"
                   "  0000: 0007 0002 aa55 ffff\n");
}

TEST_F(BindingTest, RezdumpNamesARefusal)
{
    std::string out, error;
    EXPECT_FALSE(tools::dumpBoundDevice(file->image(), file->path(), 0x1c, out, error));
    EXPECT_EQ(error, "Device data error in GA_____.rez : P3, pin list 4 outside the kernel's 4 !");
    // A refused device leaves no partial listing, only the error.
    EXPECT_EQ(out, "");
}

} // namespace

namespace {

TEST(AuxBuffer, BelongsToTheCurrentKernelUntilItIsReadAgain)
{
    // The overrides do nothing, since the test only follows the address of the buffer.
    struct FuseBuffer : KernelAuxBuffer {
        std::size_t readRecordData(std::uint16_t, std::uint16_t, std::span<std::uint8_t>) override { return 0; }
        void writeRecordData(std::uint16_t, std::uint16_t, std::span<const std::uint8_t>) override {}
        void selectFuseCode(std::uint16_t) override {}
    } fuses;
    // The call is dropped and not remembered: the kernel installed next would otherwise have to be
    // given this buffer.
    setKernelAuxBuffer(&fuses); // no kernel: nothing to attach to
    EXPECT_EQ(kernelAuxBuffer(), nullptr);
    installKernel(std::make_unique<TKernel>(KernelHeaderT{}));
    setKernelAuxBuffer(&fuses);
    EXPECT_EQ(kernelAuxBuffer(), &fuses);
    // The kernel reads back its own bytes, so it is the act of reading that detaches the buffer
    // and not a change of content.
    framework::opstream os;
    currentKernel()->write(os);
    framework::ipstream is(os.bytes());
    currentKernel()->read(is);
    // This also means that the kernel, which outlives the test body, keeps no pointer to the local
    // buffer.
    EXPECT_EQ(kernelAuxBuffer(), nullptr);
}

} // namespace
