// The kernel object sizes its tables from its header, refuses bad headers without touching the
// current kernel, and frees a bound device with itself.
#include "framework/streams/opstream.h"
#include "framework/streams/resource_file.h"
#include "programmer/devcode/dev.h"
#include "programmer/devcode/registration.h"
#include "programmer/kernel/kernel.h"
#include "programmer/primitives/dac_shadow.h"
#include "tests/programmer/fixtures/family_listing.h"

#include <gtest/gtest.h>

namespace {

using namespace programmer;
using namespace listingtest;

// Lays out the counts as 16-bit values, low byte first, in the order variables, buffers, pin
// lists, single pins, functions, C functions. A count of -3 becomes FD FF; the cast to unsigned
// keeps the shift off a negative value.
std::vector<std::uint8_t> headerBytes(std::initializer_list<int> counts, std::size_t size = kKernelHeaderSize)
{
    std::vector<std::uint8_t> b;
    for (int c : counts) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(c) >> 8));
    }
    // Pads with zeros up to the asked size, or cuts to it, which is how a header one byte too
    // short is made.
    b.resize(size, 0);
    return b;
}

class KernelTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record in the file names its class, so the classes have to be registered before a
        // test reads an object back.
        registerKernelClass();
        registerDevCodeClasses();
    }

    // Reads a kernel object from a family file holding these header bytes.
    static std::unique_ptr<TKernel> readKernel(const std::vector<std::uint8_t>& fields, std::string& error)
    {
        framework::TResourceFile built;
        EXPECT_TRUE(built.putRaw("Kernel", record("TKernel", fields)));
        auto file = framework::TResourceFile::fromBytes(built.image(), error);
        EXPECT_NE(file, nullptr) << error;
        auto obj = file->get("Kernel", &error);
        // A refused object arrives as null, and the cast keeps it null, so the caller sees a null
        // kernel with the reason in the error text.
        return std::unique_ptr<TKernel>(dynamic_cast<TKernel*>(obj.release()));
    }
};

TEST_F(KernelTables, CountsSizeZeroedTablesWithEveryClearFlagSet)
{
    std::string error;
    // Two outputs are made nonzero first; otherwise the all-zero check at the end would pass even
    // if reading left the shadow alone.
    setDacShadow(0, 100);
    setDacShadow(3, 200);
    // The kernel must be installed before the checks, because kernelVariable, kernelBuffer and
    // kernelCode take only an index and work on the current kernel.
    installKernel(readKernel(headerBytes({3, 4, 5, 6, 7, 2}), error));
    ASSERT_NE(currentKernel(), nullptr) << error;
    TKernel& k = *currentKernel();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kernelVariable(i), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(k.clearFlag(i), 1);
        EXPECT_EQ(std::count(kernelBuffer(i), kernelBuffer(i) + kKernelBufferSize, 0), 32);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(k.pinList(i), PinList{});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(k.singlePin(i), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kernelCode(i), nullptr);
        EXPECT_EQ(kernelKind(i), KFN_INTERPRETED);
        EXPECT_EQ(kernelCodeLength(i), 0);
    }
    EXPECT_EQ(k.header().cfunCount, 2);
    EXPECT_FALSE(k.configBlock());
    EXPECT_EQ(dacShadow(), (DacShadow{0, 0, 0, 0})) << "reading the kernel clears the DAC shadow";
}

TEST_F(KernelTables, ClearFlaggedBuffersKeepsAnUnflaggedBuffer)
{
    installKernel(std::make_unique<TKernel>(KernelHeaderT{0, 4, 0, 0, 0, 0, {}, {}}));
    for (int i = 0; i < 4; ++i)
        std::fill_n(kernelBuffer(i), kKernelBufferSize, 0xA5);
    // Fresh kernels have every flag at 1, so clearing flag 2 alone leaves buffers 0, 1 and 3 to be
    // zeroed, while buffer 2 must keep all 32 bytes of 0xA5.
    currentKernel()->clearFlag(2) = 0;
    clearFlaggedBuffers();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::count(kernelBuffer(i), kernelBuffer(i) + kKernelBufferSize, i == 2 ? 0xA5 : 0), 32) << i;
}

TEST_F(KernelTables, BadHeadersAreRefusedAndTheCurrentKernelStays)
{
    installKernel(std::make_unique<TKernel>(KernelHeaderT{1, 1, 1, 1, 1, 1, {}, {}}));
    TKernel* before = currentKernel();
    struct Case { const char* name; std::vector<std::uint8_t> fields; const char* text; };
    // The counts are read as signed: FF FF is -1, and 00 80 is -32768, the lowest value. The short
    // rows hold valid counts or nothing at all, so they can fail only on length.
    const Case cases[] = {
        {"negative variables", headerBytes({-1, 0, 0, 0, 0, 0}), "negative"},
        {"negative functions", headerBytes({0, 0, 0, 0, -3, 0}), "negative"},
        {"negative C functions", headerBytes({0, 0, 0, 0, 0, -32768}), "negative"},
        {"239 bytes", headerBytes({1, 1, 1, 1, 1, 1}, 239), "end of data"},
        {"empty", {}, "end of data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(readKernel(c.fields, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.text), std::string::npos) << c.name << ": " << error;
        // The same pointer shows that the kernel was not replaced, and the count of 1 that it was
        // not overwritten in place by a half-read header.
        EXPECT_EQ(currentKernel(), before);
        EXPECT_EQ(currentKernel()->header().varCount, 1);
    }
}

TEST_F(KernelTables, WritesItsHeaderBack)
{
    auto fields = headerBytes({3, 4, 5, 6, 7, 2});
    // The six counts fill bytes 0 to 11, so these two marks sit in the first byte after them and
    // in the last byte of the header. Both must survive the round trip, though no count uses them.
    fields[12] = 0x77;
    fields[239] = 0x99;
    std::string error;
    auto k = readKernel(fields, error);
    ASSERT_NE(k, nullptr) << error;
    framework::opstream os;
    k->write(os);
    EXPECT_EQ(os.bytes(), fields);
}

TEST_F(KernelTables, DestroyingTheKernelUnlinksItsDevice)
{
    auto k = std::make_unique<TKernel>(KernelHeaderT{});
    auto dev = std::make_unique<TMemDev>(DevFields{1, 2, 0, 0xFF}, MemFields{0x8000, 8, 0x8000});
    // The device gets one part of each kind, so that a part the destructor forgets shows up as a
    // leak.
    dev->pinCode = std::make_unique<TPinCode>(28, std::vector<PinGroup>{}, std::vector<SinglePin>{});
    dev->famCode = std::make_unique<TFamCode>();
    dev->ncPinMap = std::make_unique<TNCPinMap>();
    // Ownership moves to the kernel here, and with the kernel to the installed slot; installing
    // null then has to destroy the kernel, the device and its parts in one go.
    k->bindDevice(std::move(dev));
    installKernel(std::move(k));
    installKernel(nullptr); // LeakSanitizer reports anything left
    EXPECT_EQ(currentKernel(), nullptr);
}

} // namespace
