// A device whose algorithm code does not compile is refused through the link chain, naming
// the family file, the code object, the byte and the reason.
#include "compiling_binder.h"

#include "programmer/devcode/dev.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"
#include "tests/param_name.h"

#include <gtest/gtest.h>

namespace {

// A family file built from source and device 0x10 linked from it.
struct Linked {
    explicit Linked(const std::string& source)
    {
        tools::registerKnownClasses();
        if (!tools::buildFromSource(source, "fam.txt", file, error))
            return;
        auto kernelObject = file.get("Kernel", &error);
        auto* header = dynamic_cast<programmer::TKernel*>(kernelObject.get());
        if (!header)
            return;
        binder = std::make_unique<linktest::CompilingBinder>(file, "GA_____.rez", header->header());
        device = programmer::loadDevice(*binder, 0x10, error);
    }

    framework::TResourceFile file;
    std::string error;
    std::unique_ptr<linktest::CompilingBinder> binder;
    std::unique_ptr<programmer::TDev> device;
};

struct RefusalCase {
    const char* code; // hex bytes of W1a
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << "code " << c.code; }

class LinkRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LinkRefusal, RefusesTheDevice)
{
    const std::string source = std::string("family\n"
                                           "version 0x0106\n"
                                           "kernel vars=1 buffers=1 lists=1 pins=1 functions=2\n"
                                           "memdev id=0x10 family=1 pins=1 size=0x8000 width=8 buffer=0x8000\n"
                                           "famcode id=1\n"
                                           "fun index=0 wave=1\n"
                                           "fun index=1 wave=0x1a\n"
                                           "var index=0 dialog=1 voltage=5.00V channel=VCC\n"
                                           "pincode id=1 count=28\n"
                                           "single index=0 pin=1\n"
                                           "wavecode id=1 kind=0 bytes=6d\n"
                                           "wavecode id=0x1a kind=0 bytes=") +
                               GetParam().code + "\n";
    const Linked linked(source);
    ASSERT_NE(linked.binder, nullptr) << linked.error;
    EXPECT_EQ(linked.device, nullptr);
    EXPECT_EQ(linked.error, GetParam().error);
    EXPECT_FALSE(linked.binder->kernel.function(1).defined);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkRefusal,
    ::testing::Values(RefusalCase{"6d63", "Device data error in GA_____.rez : W1a, byte 1, end while without while !"},
                      RefusalCase{"030001", "Device data error in GA_____.rez : W1a, byte 0, variable 1 past the 1 of the kernel !"},
                      RefusalCase{"1100", "Device data error in GA_____.rez : W1a, byte 0, operands of op 17 run past the end !"}),
    testnames::printed);

TEST(LinkAccepted, CompilesEveryFunction)
{
    const std::string source = "family\n"
                               "kernel vars=1 buffers=1 lists=1 pins=1 functions=1\n"
                               "memdev id=0x10 family=1 pins=1 size=0x8000 width=8 buffer=0x8000\n"
                               "famcode id=1\n"
                               "fun index=0 wave=1\n"
                               "var index=0 dialog=1 voltage=5.00V channel=VCC\n"
                               "pincode id=1 count=28\n"
                               "single index=0 pin=1\n"
                               "wavecode id=1 kind=0 asm\n"
                               "connect p0 v0\n"
                               "endasm\n";
    const Linked linked(source);
    ASSERT_NE(linked.device, nullptr) << linked.error;
    // pin 1 of 28 sits on line 10: pin byte 20
    EXPECT_EQ(linked.binder->kernel.function(0).code,
              (std::vector<std::uint16_t>{9, 0, 21, 1, 0x1C, 1, 11, 0, 22, 79}));
}

} // namespace
