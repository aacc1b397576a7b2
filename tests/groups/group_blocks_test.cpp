// Which project records a device takes, and what it gives back for a project save.
#include "groups/options/current_records.h"
#include "groups/options/group_blocks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace groups;
using programmer::OptionBlockT;
using programmer::OptionRecordT;

OptionRecordT record(std::uint32_t masks, std::uint32_t value)
{
    OptionRecordT r;
    r.checkMask = masks;
    r.radioMask = masks + 1;
    r.numMask = masks + 2;
    r.checkValues = value;
    r.num[3] = value;
    r.radio[2] = static_cast<std::uint16_t>(value);
    return r;
}

struct Case {
    const char* name;
    bool deviceHasConfig;
    OptionRecordT projectOptions, projectConfig;
    bool taken;
};

TEST(RestoreGroupBlocks, AcceptanceTable)
{
    const OptionRecordT deviceOptions = record(0x10, 1);
    const OptionRecordT deviceConfig = record(0x20, 2);
    auto differing = [](OptionRecordT r, int field) {
        (field == 0 ? r.checkMask : field == 1 ? r.radioMask : r.numMask) ^= 0x100;
        return r;
    };
    const Case cases[] = {
        {"all matching", true, record(0x10, 7), record(0x20, 8), true},
        {"options check mask", true, differing(record(0x10, 7), 0), record(0x20, 8), false},
        {"options radio mask", true, differing(record(0x10, 7), 1), record(0x20, 8), false},
        {"options number mask", true, differing(record(0x10, 7), 2), record(0x20, 8), false},
        {"configuration check mask", true, record(0x10, 7), differing(record(0x20, 8), 0), false},
        {"configuration radio mask", true, record(0x10, 7), differing(record(0x20, 8), 1), false},
        {"configuration number mask", true, record(0x10, 7), differing(record(0x20, 8), 2), false},
        {"no configuration ignores the project's", false, record(0x10, 7), record(0x77, 9), true},
        {"no configuration, options differ", false, differing(record(0x10, 7), 0), record(0x77, 9), false},
    };
    for (const Case& c : cases) {
        OptionBlockT block{0xBEEF, deviceOptions};
        std::optional<OptionRecordT> config;
        if (c.deviceHasConfig)
            config = deviceConfig;
        const int result = restoreGroupBlocks(block, config ? &*config : nullptr, c.projectOptions, c.projectConfig);
        EXPECT_EQ(result, c.taken ? 1 : 0) << c.name;
        EXPECT_EQ(block.menuMask, 0xBEEFu) << c.name;
        EXPECT_EQ(block.options, c.taken ? c.projectOptions : deviceOptions) << c.name;
        if (config) {
            EXPECT_EQ(*config, c.taken ? c.projectConfig : deviceConfig) << c.name;
        }
    }
}

TEST(SaveGroupBlocks, CopiesTheConfigurationOnlyWhenThereIsOne)
{
    const OptionBlockT block{1, record(0x10, 5)};
    OptionRecordT config = record(0x20, 6);
    OptionRecordT outOptions, outConfig = record(0x99, 9);
    saveGroupBlocks(block, nullptr, outOptions, outConfig);
    EXPECT_EQ(outOptions, block.options);
    EXPECT_EQ(outConfig, record(0x99, 9));
    saveGroupBlocks(block, &config, outOptions, outConfig);
    EXPECT_EQ(outConfig, config);
}

TEST(DeviceMenuMask, WithAndWithoutConfiguration)
{
    OptionBlockT block{0x1234, {}};
    OptionRecordT config;
    std::uint32_t mask = 9, hasConfig = 9;
    getDeviceMenuMask(mask, hasConfig);
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(hasConfig, 0u);
    setCurrentRecords(&block, nullptr);
    getDeviceMenuMask(mask, hasConfig);
    EXPECT_EQ(mask, 0x1234u);
    EXPECT_EQ(hasConfig, 0u);
    setCurrentRecords(&block, &config);
    getDeviceMenuMask(mask, hasConfig);
    EXPECT_EQ(mask, 0x1234u);
    EXPECT_EQ(hasConfig, 1u);
    EXPECT_EQ(currentOptionBlock(), &block);
    EXPECT_EQ(currentConfigRecord(), &config);
}

} // namespace
