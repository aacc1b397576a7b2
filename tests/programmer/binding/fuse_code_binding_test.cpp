// Fuse maps at link time: a logic device's maps compile as it binds, and a map that does not
// compile refuses the device through the chain, the kernel left as read.
#include "binding_fixture.h"
#include "tests/programmer/fixtures/kernel_of_file.h"

#include "buffers/fusemap/fuse_code.h"
#include "programmer/kernel/kernel.h"

namespace {

using namespace programmer;

// D40 names a map that compiles, D41 one whose token 5 closes no group.
constexpr const char* kLogicSource = R"(family
version 0x0106
kernel vars=1 buffers=7 lists=4 functions=8
logdev id=0x40 family=1 pins=1 fuses=1 fusecount=8
logdev id=0x41 family=1 pins=1 fuses=2 fusecount=8
famcode id=1
var index=0 dialog=1 voltage=5.00V channel=VCC
pincode id=1 count=20
group list=1 pins=10
group list=2 pins=20
fusecode id=1
@T #1 >8 @P #0 +4 >8 @I #0 +2 ^4 >8 @O : #0 +1 >2 !4 @R #4 >2
endfusecode
# @T #1 >4 +1 !1, and the end token
object F2 TFuseCode 0700 0000 0000 0000 0000 0000 08000000 400000 540000 230100 3e0400 2b0100 210100 ff0000
)";

// Builds the family file from kLogicSource for each test and reads a fresh kernel from it, so
// nothing bound by one test is seen by the next.
class FuseMapCompileBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools::registerKnownClasses();
        framework::TResourceFile built;
        std::string error;
        ASSERT_TRUE(tools::buildFromSource(kLogicSource, "GB_____.txt", built, error)) << error;
        // The built image goes through fromBytes again, so the device binds from a file that has
        // been read. The path given here also supplies the GB_____.rez that the refusal message
        // names.
        file = framework::TResourceFile::fromBytes(built.image(), error, "/home/op/GB_____.rez");
        ASSERT_TRUE(file) << error;
        kernel = testlink::readKernel(*file, error);
        ASSERT_TRUE(kernel) << error;
    }
    bool bind(std::uint16_t id, std::string& error)
    {
        // The C function table is empty because the kernel line of kLogicSource declares no cfuns.
        return bindDeviceCode(*kernel, testlink::deviceOfCode(id), *file, {}, error);
    }

    std::unique_ptr<framework::TResourceFile> file;
    std::unique_ptr<TKernel> kernel;
};

TEST_F(FuseMapCompileBinding, ALogicDeviceBindsWithItsMapsCompiled)
{
    std::string error;
    ASSERT_TRUE(bind(0x40, error)) << error;
    auto* dev = dynamic_cast<TLogDev*>(kernel->device());
    ASSERT_NE(dev, nullptr);
    auto* code = dynamic_cast<buffers::TFuseCode*>(dev->fuseCodes[0].get());
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->compiled());
    EXPECT_EQ(code->words(), (buffers::FuseLayoutWords{1, 1, 1, 2, 4, 8}));
}

TEST_F(FuseMapCompileBinding, AMapThatDoesNotCompileRefusesItsDevice)
{
    // A copy by value, taken before the bind, so the comparison below is with the header as it was
    // read.
    const KernelHeaderT asRead = kernel->header();
    std::string error;
    EXPECT_FALSE(bind(0x41, error));
    // Tokens count from 0, with @ and T apart: @, T, #1, >4 and +1 are 0 to 4, so !1 is token 5.
    EXPECT_EQ(error, "Device data error in GB_____.rez : F2, token 5: '!' closes no open group !");
    EXPECT_EQ(kernel->device(), nullptr);
    EXPECT_EQ(kernel->header(), asRead);
    // Device 0x41 shares famcode 1 and pincode 1 with 0x40, which binds. Variable 0 and list 1
    // would therefore be filled if the refusal came after those tables were written; byte 0 of a
    // list is its pin count.
    EXPECT_EQ(kernel->variable(0), nullptr);
    EXPECT_EQ(kernel->pinList(1)[0], 0);
}

} // namespace
