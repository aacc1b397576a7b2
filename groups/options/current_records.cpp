#include "groups/options/current_records.h"

namespace groups {

namespace {

struct CurrentRecords {
    programmer::OptionBlockT* options = nullptr;
    programmer::OptionRecordT* config = nullptr;
};

CurrentRecords current;

} // namespace

programmer::OptionBlockT* currentOptionBlock() { return current.options; }
programmer::OptionRecordT* currentConfigRecord() { return current.config; }

void setCurrentRecords(programmer::OptionBlockT* options, programmer::OptionRecordT* config)
{
    current = {options, config};
}

void getDeviceMenuMask(std::uint32_t& mask, std::uint32_t& hasConfig)
{
    mask = current.options ? current.options->menuMask : 0;
    hasConfig = current.config ? 1 : 0;
}

} // namespace groups
