// Binding a device of a family file into the kernel read from it: what lands in the tables, and
// how a device the tables cannot take is refused with the kernel left as read.
#include "binding_fixture.h"

#include "framework/streams/opstream.h"
#include "programmer/devcode/var.h"

namespace {

using namespace programmer;
using bindtest::BindingTest;

// Installs the stored bytes as they are; kind-0 code other than the empty function fails.
bool storeBytes(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                std::string& error)
{
    if (kind == KFN_INTERPRETED && length != 0) {
        error = "byte 0, not compiled here";
        return false;
    }
    KernelFunction& f = kernel.function(index);
    f.code.assign(bytes, bytes + length);
    f.code.push_back(kind == KFN_INTERPRETED ? 0 : 0xFFFF);
    f.defined = true;
    f.kind = kind;
    f.length = static_cast<std::uint16_t>(length + 1);
    return true;
}

std::vector<std::uint8_t> headerBytes(const TKernel& kernel)
{
    framework::opstream os;
    kernel.write(os);
    return os.bytes();
}

TEST_F(BindingTest, ADeviceFillsTheKernelsTables)
{
    std::string error;
    const auto before = headerBytes(*kernel);
    ASSERT_TRUE(bind(0x1a, error, storeBytes)) << error;

    EXPECT_EQ(kernel->pinList(0)[0], 27); // every pin but the ground
    EXPECT_EQ(kernel->pinList(0)[1], 40);
    EXPECT_EQ(kernel->pinList(1)[1], (13 + 10) * 4);
    EXPECT_EQ(kernel->singlePin(0), (21 + 10) * 4);
    EXPECT_EQ(kernel->singlePin(1), (19 + 10) * 4);

    ASSERT_NE(kernel->variable(0), nullptr);
    EXPECT_EQ(kernel->variable(0)->value, 100);
    EXPECT_EQ(kernel->variable(1), nullptr);
    EXPECT_EQ(kernel->variable(2)->value, 100);

    EXPECT_TRUE(kernel->function(0).defined);
    EXPECT_FALSE(kernel->function(1).defined);
    EXPECT_EQ(kernel->function(2).kind, KFN_RESIDENT);
    EXPECT_EQ(kernel->function(2).length, 7);

    const auto* dev = kernel->device();
    ASSERT_NE(dev, nullptr);
    const auto after = headerBytes(*kernel);
    ASSERT_EQ(after.size(), kKernelHeaderSize);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 28, before.begin()));
    const auto block = encodeOptionBlock(*dev->famCode->options());
    EXPECT_TRUE(std::equal(after.begin() + 28, after.end(), block.begin(), block.end()));
    EXPECT_EQ(kernel->configBlock(), dev->famCode->config());
    EXPECT_EQ(kernel->familyFile(), file.get());
    EXPECT_EQ(kernel->cFunctions().data(), cfuns.data());
}

TEST_F(BindingTest, AFamilyWithoutBlocksLeavesTheKernelsOwn)
{
    std::string error;
    ASSERT_TRUE(bind(0x1b, error, storeBytes)) << error;
    EXPECT_EQ(kernel->header(), asRead);
    EXPECT_FALSE(kernel->configBlock());
    EXPECT_EQ(kernel->variable(1)->value, 25);
    // No ground group: list 0 stays as its group wrote it.
    EXPECT_EQ(kernel->pinList(0)[0], 2);
    EXPECT_EQ(kernel->pinList(0)[1], (2 + 17) * 4);
    EXPECT_EQ(kernel->pinList(0)[2], (1 + 17) * 4);
}

struct Refusal {
    const char* name;
    std::uint16_t codeId;
    const char* error;
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class RefusedDevice : public BindingTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedDevice, LeavesTheKernelAsRead)
{
    std::string error;
    EXPECT_FALSE(bind(GetParam().codeId, error, storeBytes));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDevice,
    ::testing::Values(
        Refusal{"NoDeviceCodeObject", 0x99, "Device code object D99 not found in GA_____.rez !"},
        Refusal{"PinListPastTheTables", 0x1c, "Device data error in GA_____.rez : P3, pin list 4 outside the kernel's 4 !"},
        Refusal{"SinglePinPastTheTables", 0x1d,
                "Device data error in GA_____.rez : P4, single pin 2 outside the kernel's 2 !"},
        Refusal{"CodeThatDoesNotCompile", 0x1e, "Device data error in GA_____.rez : W1c, byte 0, not compiled here !"},
        Refusal{"AMissingObjectAfterTheFunctions", 0x1f, "Device code object N9 not found in GA_____.rez !"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
