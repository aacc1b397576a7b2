// The sample family files as the build makes them: every device of the sample library whose
// family has a sample file binds into the kernel read from that file, memory and logic devices.
#include "framework/streams/resource_file.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "programmer/devlib/vendor.h"
#include "programmer/devcode/registration.h"
#include "programmer/family/registration.h"
#include "programmer/family/version.h"
#include "programmer/devcode/wave_code.h"
#include "programmer/kernel/kernel.h"
#include "tools/asm/algorithm_text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace programmer;

// Family codes of the families with a sample file, by family index.
const std::map<std::uint16_t, std::string> kSampleFamilies = {
    {0, "GA_____"}, {1, "GAA____"}, {2, "GAAA___"}, {3, "GAAB___"}, {8, "GAAE1__"}, {12, "GAD____"},
    {19, "GB_____"}};

std::unique_ptr<framework::TResourceFile> openSample(const std::string& name)
{
    std::string error;
    auto file = framework::TResourceFile::open(std::string(VOSKAR_SAMPLE_DIR) + "/" + name + ".rez", error);
    EXPECT_NE(file, nullptr) << name << ": " << error;
    return file;
}

TEST(SampleFamilies, EveryDeviceBinds)
{
    registerDevCodeClasses();
    registerVersionClass();
    registerKernelClass();
    registerDevLibClasses();
    auto library = openSample("dev");
    ASSERT_NE(library, nullptr);
    devLib().libraryFile = library.get();
    std::string error;
    auto all = library->get("AllDevice", &error);
    auto* vendors = dynamic_cast<TVendorCollection*>(all.get());
    ASSERT_NE(vendors, nullptr) << error;

    int linked = 0;
    int logic = 0;
    for (std::int32_t v = 0; v < vendors->count(); ++v) {
        auto* vendor = dynamic_cast<TVendor*>(vendors->at(v));
        ASSERT_NE(vendor, nullptr);
        vendor->loadPool();
        ASSERT_TRUE(vendor->match());
        for (std::int32_t d = 0; d < vendor->matches().count(); ++d) {
            auto* device = dynamic_cast<TDevice*>(vendor->matches().at(d));
            ASSERT_NE(device, nullptr);
            const auto family = kSampleFamilies.find(device->familyIndex);
            if (family == kSampleFamilies.end())
                continue;
            auto file = openSample(family->second);
            ASSERT_NE(file, nullptr);
            EXPECT_TRUE(familyVersionMatches(*file)) << family->second;
            auto kernelObject = file->get("Kernel", &error);
            auto* kernel = dynamic_cast<TKernel*>(kernelObject.get());
            ASSERT_NE(kernel, nullptr) << error;
            DevRecordT record;
            record.codeId = device->codeId;
            EXPECT_TRUE(bindDeviceCode(*kernel, record, *file, {}, error)) << device->name << ": " << error;
            if (dynamic_cast<TLogDev*>(kernel->device())) {
                ++logic;
                continue;
            }
            EXPECT_NE(dynamic_cast<TMemDev*>(kernel->device()), nullptr) << device->name;
            ++linked;
        }
    }
    EXPECT_EQ(linked, 16);
    EXPECT_EQ(logic, 3);
}

TEST(SampleFamilies, AlgorithmsDisassembleToTextThatAssemblesBack)
{
    registerDevCodeClasses();
    int functions = 0;
    for (const auto& [index, name] : kSampleFamilies) {
        auto file = openSample(name);
        ASSERT_NE(file, nullptr);
        for (const auto& key : file->keys()) {
            if (key[0] != 'W')
                continue;
            std::string error;
            auto object = file->get(key, &error);
            auto* wave = dynamic_cast<TWaveCode*>(object.get());
            ASSERT_NE(wave, nullptr) << name << " " << key << ": " << error;
            if (wave->kind() != KFN_INTERPRETED)
                continue;
            const auto& bytes = wave->bytes();
            std::vector<std::uint8_t> again;
            const std::string text = tools::disassembleAlgorithm(bytes.data(), bytes.size());
            ASSERT_TRUE(tools::assembleAlgorithm(text, key, 1, {}, again, error)) << error;
            EXPECT_EQ(again, bytes) << name << " " << key;
            EXPECT_EQ(text.find("db"), std::string::npos) << name << " " << key << "\n" << text;
            ++functions;
        }
    }
    EXPECT_EQ(functions, 51);
}

} // namespace
