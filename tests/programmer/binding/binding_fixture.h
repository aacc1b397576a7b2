#pragma once
// A family file built by rezbuild from its text source, and a kernel read from it to bind into.
#include "framework/streams/resource_file.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "programmer/kernel/kernel.h"
#include "tests/programmer/fixtures/kernel_of_file.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bindtest {

// D1a: a 28-pin memory device with everything; D1b: its family without blocks and a pin code
// without grounds; the others each name one thing the kernel's tables cannot hold, or code that
// does not compile.
inline constexpr const char* kFamilySource = R"(family
version 0x0106
kernel vars=3 buffers=1 lists=4 pins=2 functions=3 cfuns=2 menu=0x3 checks=0x1 num=0=7
memdev id=0x1a family=1 pins=1 size=0x8000 width=8 buffer=0x8000
memdev id=0x1b family=2 pins=2 size=0x8000 width=8 buffer=0x8000
memdev id=0x1c family=1 pins=3 size=0x8000 width=8 buffer=0x8000
memdev id=0x1d family=1 pins=4 size=0x8000 width=8 buffer=0x8000
memdev id=0x1e family=3 pins=1 size=0x8000 width=8 buffer=0x8000
memdev id=0x1f family=1 pins=1 nc=9 size=0x8000 width=8 buffer=0x8000

famcode id=1
fun index=0 wave=0x1a
fun index=2 wave=0x1b
var index=0 dialog=1 voltage=5.00V channel=VCC
var index=2 dialog=1 time=100us
options menu=0x1f checks=0x3f radios=0x1 nums=0x3 values=0x9 num=1=0x7fff
config checks=0x1 radios=0xf num=3=0x200

famcode id=2
fun index=1 wave=0x1b
var index=1 dialog=0 number=25

famcode id=3
fun index=0 wave=0x1a
fun index=1 wave=0x1c
var index=0 dialog=1 voltage=5.00V channel=VCC

pincode id=1 count=28
group list=0 pins=1
group list=1 pins=14
group list=2 pins=28
single index=0 pin=22
single index=1 pin=20

pincode id=2 count=14
group list=0 pins=3,2
group list=2 pins=14

pincode id=3 count=28
group list=4 pins=14

pincode id=4 count=28
single index=2 pin=22

wavecode id=0x1a kind=0 bytes=1101020001
wavecode id=0x1b kind=6 bytes=0700020055aa
wavecode id=0x1c kind=0 bytes=60
)";

inline constexpr const char* kFileName = "GA_____.rez";

// The family file built from kFamilySource, as read from /home/op/.
inline std::unique_ptr<framework::TResourceFile> buildFamilyFile(std::string& error)
{
    tools::registerKnownClasses();
    framework::TResourceFile built;
    if (!tools::buildFromSource(kFamilySource, "family.txt", built, error))
        return nullptr;
    return framework::TResourceFile::fromBytes(built.image(), error, std::string("/home/op/") + kFileName);
}

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        file = buildFamilyFile(error);
        ASSERT_TRUE(file) << error;
        kernel = testlink::readKernel(*file, error);
        ASSERT_TRUE(kernel) << error;
        asRead = kernel->header();
    }

    bool bind(std::uint16_t codeId, std::string& error)
    {
        return programmer::bindDeviceCode(*kernel, testlink::deviceOfCode(codeId), *file, cfuns, error);
    }

    std::unique_ptr<framework::TResourceFile> file;
    std::unique_ptr<programmer::TKernel> kernel;
    programmer::KernelHeaderT asRead;
    std::array<programmer::CFunction, 2> cfuns{};
};

} // namespace bindtest
