// A family source with a 28-pin memory device whose power-on function is written in
// assembler: it builds, prints back as the same text, and compiles to the expected listing.
#include "programmer/compiler/compile_function.h"
#include "programmer/devcode/var.h"
#include "programmer/devcode/wave_code.h"
#include "tools/asm/algorithm_text.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"
#include "tools/rez/source_dump.h"

#include <gtest/gtest.h>

namespace {

const std::string kPowerOn = "supply v0\n"
                             "connect l0 v0\n"
                             "connect p0 v1\n"
                             "wait 0x3e8\n"
                             "while b1 lt 0x3\n"
                             "  inc b1\n"
                             "endwhile\n";

const std::string kSource = "family\n"
                            "version 0x0106\n"
                            "kernel vars=2 buffers=2 lists=2 pins=2 functions=1\n"
                            "memdev id=0x1a family=1 pins=1 size=0x8000 width=8 buffer=0x8000\n"
                            "famcode id=1\n"
                            "fun index=0 wave=1\n"
                            "var index=0 dialog=1 voltage=5.00V channel=VCC\n"
                            "var index=1 dialog=1 voltage=12.50V channel=VHH1A\n"
                            "pincode id=1 count=28\n"
                            "group list=0 pins=28\n"
                            "single index=0 pin=1\n"
                            "single index=1 pin=22\n"
                            "wavecode id=1 kind=0 asm\n" +
                            kPowerOn + "endasm\n";

class ToolChain : public ::testing::Test {
protected:
    void SetUp() override { tools::registerKnownClasses(); }
};

TEST_F(ToolChain, PowerOnInAssemblerBuildsDumpsAndCompiles)
{
    framework::TResourceFile file;
    std::string error;
    ASSERT_TRUE(tools::buildFromSource(kSource, "mem28.txt", file, error)) << error;

    std::string dumped;
    ASSERT_TRUE(tools::dumpSource(file.image(), dumped, error)) << error;
    EXPECT_NE(dumped.find("wavecode id=0x1 kind=0 asm\n" + kPowerOn + "endasm\n"), std::string::npos) << dumped;

    auto object = file.get("W1", &error);
    auto* wave = dynamic_cast<programmer::TWaveCode*>(object.get());
    ASSERT_NE(wave, nullptr) << error;

    // The tables as binding leaves them: socket pin 28 and pins 1 and 22 as pin bytes.
    programmer::TKernel kernel(programmer::KernelHeaderT{2, 2, 2, 2, 1, 0, {}, {}});
    programmer::TVar vcc = programmer::TVar::voltage(0, 1, 500, 0, 0);
    programmer::TVar vpp = programmer::TVar::voltage(1, 1, 1250, 1, 0);
    kernel.variable(0) = &vcc;
    kernel.variable(1) = &vpp;
    kernel.pinList(0)[0] = 1;
    kernel.pinList(0)[1] = 0x36;
    kernel.singlePin(0) = 0x02;
    kernel.singlePin(1) = 0x2A;
    const auto& bytes = wave->bytes();
    const auto result =
        programmer::compileFunction(kernel, 0, bytes.data(), static_cast<std::uint16_t>(bytes.size()), wave->kind());
    ASSERT_TRUE(result.ok) << result.text();
    const auto& code = kernel.function(0).code;
    EXPECT_EQ(tools::listAlgorithm(code.data() + 1, code[0]),
              "    0  setdac 0\n"
              "    2  overcurrent\n"
              "    3  pin 55\n"
              "    5  cmd 28\n"
              "    7  cmd 28\n"
              "    9  pin 56\n"
              "   11  overcurrent\n"
              "   12  pin 3\n"
              "   14  cmd 32\n"
              "   16  cmd 2\n"
              "   18  pin 4\n"
              "   20  overcurrent\n"
              "   21  wait 1000\n"
              "   24  cmpd 1 2 3 -> 35\n"
              "   31  inc 1\n"
              "   33  jump -> 24\n");
}

TEST_F(ToolChain, AssemblerErrorsNameTheSourceLineAndBuildNothing)
{
    framework::TResourceFile file;
    std::string error;
    const std::string source = "family\nwavecode id=1 kind=0 asm\nnop\nelse\nendasm\n";
    EXPECT_FALSE(tools::buildFromSource(source, "bad.txt", file, error));
    EXPECT_EQ(error, "bad.txt:4: else without if");
    EXPECT_FALSE(tools::buildFromSource("family\nwavecode id=1 kind=0 asm\nnop\n", "open.txt", file, error));
    EXPECT_EQ(error, "open.txt:2: asm without endasm");
    EXPECT_FALSE(tools::buildFromSource("family\nwavecode id=1 kind=0 asm=none.asm\n", "/nowhere/f.txt", file, error));
    EXPECT_EQ(error, "/nowhere/f.txt:2: cannot read \"/nowhere/none.asm\"");
}

} // namespace
