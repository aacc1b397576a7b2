#include "groups/options/option_desc.h"

namespace groups {

std::vector<int> shownItems(std::uint32_t mask, std::int16_t layoutCount)
{
    std::vector<int> items;
    for (int i = 0; i < layoutCount && i < static_cast<int>(programmer::kOptionItems); ++i)
        if (mask & (1u << i))
            items.push_back(i);
    return items;
}

ShownItems shownItems(const OptCfigDescT& desc, const programmer::OptionRecordT& record)
{
    return {shownItems(record.checkMask, desc.checkCount), shownItems(record.radioMask, desc.radioCount),
            shownItems(record.numMask, desc.numCount)};
}

} // namespace groups
