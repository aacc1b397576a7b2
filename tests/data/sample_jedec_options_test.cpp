// The sample JEDEC family's option block: the logic checks and radio groups it offers, the
// defaults the operator starts from, and the device-menu rows its group can run.
#include "framework/streams/resource_file.h"
#include "groups/options/option_bits.h"
#include "programmer/devcode/registration.h"
#include "programmer/kernel/kernel.h"
#include "ui/app/device_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SampleJedecOptions, DefaultsAndMenuRows)
{
    programmer::registerKernelClass();
    std::string error;
    auto file = framework::TResourceFile::open(std::string(VOSKAR_SAMPLE_DIR) + "/GB_____.rez", error);
    ASSERT_NE(file, nullptr) << error;
    auto object = file->get("Kernel", &error);
    const auto* kernel = dynamic_cast<const programmer::TKernel*>(object.get());
    ASSERT_NE(kernel, nullptr) << error;
    const programmer::OptionBlockT& block = kernel->header().options;

    EXPECT_EQ(block.options.checkMask, 0xFFu) << "the eight logic checks";
    EXPECT_EQ(block.options.radioMask, 0x7u) << "the three logic radio groups";
    EXPECT_EQ(block.options.numMask, 0u);
    EXPECT_EQ(block.options.checkValues, groups::DG_LOPT_BLANK_CHECK | groups::DG_LOPT_PROGRAM | groups::DG_LOPT_VERIFY |
                                             groups::DG_LOPT_FUNCTION_TEST);
    EXPECT_EQ(block.options.radio, (std::array<std::uint16_t, programmer::kOptionItems>{}));

    std::vector<std::string> rows;
    for (const framework::TMenuItem& item : ui::deviceMenuItems(block.menuMask))
        rows.push_back(item.isLine() ? "-" : item.name);
    EXPECT_EQ(rows, (std::vector<std::string>{"~E~dit", "~M~odify Vector", "-", "~B~lank Check", "~R~ead",
                                              "~P~rogram/Auto", "~V~erify", "~S~ecure", "Function ~T~est", "Erase"}));
}

} // namespace
