#include "groups/options/group_blocks.h"

namespace groups {

int restoreGroupBlocks(programmer::OptionBlockT& current, programmer::OptionRecordT* currentConfig,
                       const programmer::OptionRecordT& options, const programmer::OptionRecordT& config)
{
    if (!current.options.sameItems(options) || (currentConfig && !currentConfig->sameItems(config)))
        return 0;
    current.options = options;
    if (currentConfig)
        *currentConfig = config;
    return 1;
}

void saveGroupBlocks(const programmer::OptionBlockT& current, const programmer::OptionRecordT* currentConfig,
                     programmer::OptionRecordT& options, programmer::OptionRecordT& config)
{
    options = current.options;
    if (currentConfig)
        config = *currentConfig;
}

} // namespace groups
