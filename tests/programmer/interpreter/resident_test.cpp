// Resident functions and configuration images from the kernel's own functions.
#include "interpreter_fixture.h"

#include "programmer/commands/command_state.h"
#include "programmer/commands/firmware.h"
#include "programmer/commands/functions.h"
#include "programmer/commands/image_tracking.h"
#include "programmer/interpreter/kernel_function_view.h"
#include "programmer/records/kernel_status.h"
#include "wire/wire_protocol.h"
#include "tests/param_name.h"

using namespace testinterp;
using namespace programmer;
using testlink::G1;
using testlink::G2;
namespace c = wire::cmd;

namespace {

constexpr int kLine = 24; // a line with a VCC driver

// Function 2 sets the VCC code and puts VCC on a line; function 4 only lights a lamp.
class ResidentTest : public InterpreterTest {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        store(2, KFN_RESIDENT, {0x05, 0x00, 0x05, 0x00, c::kSetDac, 0, 200, c::kVccDriver, kLine * 2 + 1});
        store(3, KFN_CFUNCTION, {0, 0});
        store(4, KFN_RESIDENT, {0x07, 0x00, 0x02, 0x00, c::kLamp, 4});
        define(1, {57, 0});
    }
    // The view is made once the functions are in place.
    void bind()
    {
        view = std::make_unique<KernelFunctionView>();
        setFunctionView(view.get());
    }
    std::unique_ptr<KernelFunctionView> view;
};

TEST_F(ResidentTest, DownloadSendsResidentKindOnlyInIndexOrder)
{
    bind();
    EXPECT_TRUE(downloadResidentFunctions());
    EXPECT_EQ(commandBytes(), testlink::bytes({c::kDownload, G1, G2, 0x05, 0x00, 0x04, 0x00, c::kSetDac, 0, 200,
                                               c::kVccDriver, kLine * 2 + 1, c::kDownload, G1, G2, 0x07, 0x00,
                                               0x01, 0x00, c::kLamp, 4}));
    EXPECT_TRUE(sim.violations().empty());
}

TEST_F(ResidentTest, BadBodyLengthSendsNothing)
{
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{0x05, 0x00, 0x00, 0x00}, std::vector<std::uint8_t>{0x05, 0x00, 0x09, 0x00, 1}}) {
        store(2, KFN_RESIDENT, bad);
        bind();
        EXPECT_FALSE(downloadResidentFunctions());
        EXPECT_EQ(kernelStatusWord(), KST_NO_FUNCTION);
        EXPECT_TRUE(sim.strobes().empty());
    }
}

TEST_F(ResidentTest, RunningAResidentFunctionActsOnTheSocket)
{
    bind();
    ASSERT_TRUE(downloadResidentFunctions());
    sim.clearTrace();
    EXPECT_EQ(runFunction(2), 1);
    EXPECT_EQ(commandBytes(), testlink::bytes({c::kStart, G1, G2, 0x05, 0x00}));
    EXPECT_EQ(sim.firmware().socket().dac(0), 200);
    EXPECT_TRUE(sim.firmware().socket().level(kLine));
    EXPECT_TRUE(sim.violations().empty());
}

TEST_F(ResidentTest, StartingAnUnknownIdIsTraced)
{
    bind();
    EXPECT_EQ(runFunction(4), 1);
    ASSERT_EQ(sim.violations().size(), 1u);
    EXPECT_EQ(sim.violations()[0].kind, simulator::ViolationKind::UnknownFunction);
}

TEST_F(ResidentTest, ImageFromAFunctionNeedsItsFullLength)
{
    store(5, KFN_CFUNCTION, std::vector<std::uint8_t>(100, 0x3C));
    std::vector<std::uint8_t> image(wire::kConfigImageSize);
    for (std::size_t k = 0; k < image.size(); ++k)
        image[k] = static_cast<std::uint8_t>(k * 7);
    store(6, KFN_CFUNCTION, image);
    bind();
    EXPECT_FALSE(loadFunctionAsConfigImage(5));
    EXPECT_EQ(kernelStatusWord(), KST_NO_FUNCTION);
    EXPECT_TRUE(sim.strobes().empty());
    EXPECT_TRUE(loadFunctionAsConfigImage(6));
    const auto sent = commandBytes();
    ASSERT_EQ(sent.size(), 3 + image.size());
    EXPECT_EQ(std::vector<std::uint8_t>(sent.begin(), sent.begin() + 3), testlink::bytes({c::kLoadImage, G1, G2}));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), sent.begin() + 3));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), sim.firmware().state().image.begin()));
}

TEST_F(ResidentTest, ImageOpSendsTheFunctionsData)
{
    store(5, KFN_CFUNCTION, std::vector<std::uint8_t>(100, 0x3C));
    EXPECT_EQ(run({62, 5}), 0);
    EXPECT_EQ(kernelStatusWord(), KST_BAD_OPCODE);
    EXPECT_TRUE(sim.strobes().empty());
    EXPECT_EQ(run({114, 0}), 1);
    EXPECT_TRUE(sim.firmware().state().image == wire::kBuiltinImages[0]);
}

struct ImageCase {
    const char* version;
    int loaded; // -1 nothing yet, 0 or 1 built-in, 2 a function's image
    int wanted;
    bool needed;
};

void PrintTo(const ImageCase& c, std::ostream* out)
{
    *out << c.version << " loaded " << c.loaded << " wanted " << c.wanted;
}

class ImageRule : public ResidentTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageRule, SaysWhenAnImageGoesOut)
{
    const ImageCase& c = GetParam();
    sim.firmware().setVersion(std::string("VOSKAR-MX: V") + c.version);
    firmwareVersionNumber();
    std::vector<std::uint8_t> own(wire::kConfigImageSize, 0x11);
    store(6, KFN_CFUNCTION, own);
    bind();
    if (c.loaded == 0 || c.loaded == 1) {
        ASSERT_TRUE(sendBuiltinConfigImage(c.loaded));
    } else if (c.loaded == 2) {
        ASSERT_TRUE(loadFunctionAsConfigImage(6));
    }
    EXPECT_EQ(configImageNeeded(c.wanted), c.needed);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageRule,
    ::testing::Values(ImageCase{"2.00", -1, 0, false}, ImageCase{"2.00", -1, 1, true}, ImageCase{"2.00", 0, 0, false},
                      ImageCase{"2.00", 1, 0, true}, ImageCase{"2.00", 2, 0, true}, ImageCase{"2.1", -1, 1, false},
                      ImageCase{"2.1", -1, 0, true}, ImageCase{"2.1", 0, 1, true}, ImageCase{"2.1", 1, 1, false},
                      ImageCase{"2.1", 0, 0, false},
                      ImageCase{"2.10", -1, 1, false}, ImageCase{"2.10", 0, 1, true}, ImageCase{"2.11", -1, 1, true},
                      ImageCase{"2.11", -1, 0, false}, ImageCase{"2.11", 1, 0, true}),
    testnames::printed);

TEST_F(ResidentTest, AFailedLoadCountsAsAnotherImage)
{
    sim.firmware().setVersion("VOSKAR-MX: V2.00");
    firmwareVersionNumber();
    sim.faults().diesAfterStrobes = 10;
    EXPECT_FALSE(sendBuiltinConfigImage(0));
    EXPECT_TRUE(configImageNeeded(0));
}

TEST(SimulatorPowerUp, HoldsTheImageOfItsVersion)
{
    simulator::SimState state;
    state.image = wire::kBuiltinImages[0];
    state.version = "VOSKAR-MX: V2.10";
    EXPECT_TRUE(simulator::SimProgrammer(state).firmware().state().image == wire::kBuiltinImages[1]);
    state.version = "VOSKAR-MX: V2.11";
    state.image = wire::kBuiltinImages[1];
    EXPECT_TRUE(simulator::SimProgrammer(state).firmware().state().image == wire::kBuiltinImages[0]);
}

} // namespace
