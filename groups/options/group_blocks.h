#pragma once
// Taking a project's option and configuration records into the current device's, and giving
// them back for a project save. The group base adds its file-transfer options to both.
#include "programmer/records/option_records.h"

namespace groups {

// 1 when the project's records match the device's items (the three masks of the options and,
// when the device has a configuration, of the configuration) and were copied; 0 when refused,
// nothing changed. The device-menu mask always stays.
int restoreGroupBlocks(programmer::OptionBlockT& current, programmer::OptionRecordT* currentConfig,
                       const programmer::OptionRecordT& options, const programmer::OptionRecordT& config);

// The current options, and the configuration when the device has one (config is left as it is
// otherwise).
void saveGroupBlocks(const programmer::OptionBlockT& current, const programmer::OptionRecordT* currentConfig,
                     programmer::OptionRecordT& options, programmer::OptionRecordT& config);

} // namespace groups
