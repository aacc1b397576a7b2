// What follows the current kernel only: the command layer's view of its functions and the DAC
// shadow. A candidate kernel read or refused beside it changes neither.
#include "binding_fixture.h"
#include "tests/programmer/fixtures/kernel_of_file.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/functions.h"
#include "programmer/interpreter/run_function.h"
#include "programmer/primitives/dac_shadow.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/supplies.h"

namespace {

using namespace programmer;
using namespace testlink;

class CurrentKernel : public SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        std::string error;
        file = bindtest::buildFamilyFile(error);
        ASSERT_TRUE(file) << error;
    }
    std::unique_ptr<TKernel> boundKernel(std::uint16_t codeId, bool expectBound)
    {
        std::string error;
        auto kernel = testlink::readKernel(*file, error);
        EXPECT_TRUE(kernel) << error;
        EXPECT_EQ(bindDeviceCode(*kernel, testlink::deviceOfCode(codeId), *file, cfuns, error), expectBound) << error;
        return kernel;
    }

    std::unique_ptr<framework::TResourceFile> file;
    std::array<CFunction, 2> cfuns{};
};

// D1a's function 2 is resident, id 0007.
const std::vector<std::uint8_t> kStartFunction2 = {wire::cmd::kStart, G1, G2, 0x07, 0x00};

TEST_F(CurrentKernel, ARefusedCandidateLeavesTheCurrentDevicesResidentFunctions)
{
    makeKernelCurrent(boundKernel(0x1a, true));
    const auto candidate = boundKernel(0x1c, false); // pin list 4 outside the kernel's tables

    sim.clearTrace();
    ASSERT_TRUE(downloadResidentFunctions());
    EXPECT_FALSE(commandBytes().empty());
    sim.clearTrace();
    EXPECT_EQ(runFunction(2), 1);
    EXPECT_EQ(kernelStatusWord(), KST_OK);
    EXPECT_EQ(commandBytes(), kStartFunction2);
}

TEST_F(CurrentKernel, ABoundCandidateShowsOnlyOnceItIsCurrent)
{
    const auto candidate = boundKernel(0x1a, true);
    sim.clearTrace();
    ASSERT_TRUE(downloadResidentFunctions()); // no current kernel: nothing to download
    EXPECT_TRUE(commandBytes().empty());
}

TEST_F(CurrentKernel, ReadingACandidateKeepsTheShadowUntilItBecomesCurrent)
{
    makeKernelCurrent(boundKernel(0x1a, true));
    ASSERT_TRUE(setDac(0, 100)); // VCC 5 V
    const auto candidate = boundKernel(0x1b, true);
    sim.clearTrace();
    ASSERT_TRUE(powerDownSafely());
    EXPECT_EQ(commandBytes(), bytes({0x10, 0, 0}));

    ASSERT_TRUE(setDac(0, 100));
    makeKernelCurrent(boundKernel(0x1b, true));
    sim.clearTrace();
    ASSERT_TRUE(powerDownSafely()); // a fresh device remembers no supply
    EXPECT_TRUE(commandBytes().empty());
}

TEST_F(CurrentKernel, MemoryBufferAndUnitWidthGoToTheCurrentKernel)
{
    setKernelMemBuffer(nullptr, 2); // no kernel: nothing to attach to
    makeKernelCurrent(boundKernel(0x1a, true));
    EXPECT_EQ(unitBytesOfWidth(8), 1);
    EXPECT_EQ(unitBytesOfWidth(12), 2);
    EXPECT_EQ(unitBytesOfWidth(16), 2);
    setKernelMemBuffer(nullptr, unitBytesOfWidth(12));
    EXPECT_EQ(currentKernel()->memoryUnitWidth(), 2);
}

} // namespace
