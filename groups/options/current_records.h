#pragma once
// The option block and configuration record of the current device (module state). The group
// base points them into its kernel after binding: the block into the kernel header, the
// configuration at the kernel's copy, or none when the device has no configuration.
#include "programmer/records/option_records.h"

#include <cstdint>

namespace groups {

programmer::OptionBlockT* currentOptionBlock();
programmer::OptionRecordT* currentConfigRecord();
void setCurrentRecords(programmer::OptionBlockT* options, programmer::OptionRecordT* config);

// The device-menu mask of the current block (0 without one) and whether a configuration exists.
void getDeviceMenuMask(std::uint32_t& mask, std::uint32_t& hasConfig);

} // namespace groups
