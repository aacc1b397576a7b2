// The editor and the dialogs every group offers through the operator services.
#include "groups/base/device_group.h"
#include "groups/options/current_records.h"
#include "programmer/devcode/dev.h"
#include "services/operator_services.h"

namespace groups {

void TProgramableDevGroup::editBuffer()
{
    // The flag is 1 only for a blank value of 0xFF; another value, or no device code, gives 0.
    const int blankIsFF = deviceCode_ && deviceCode_->blank == 0xFF ? 1 : 0;
    runMemEditDialog(editorPosition_, deviceBuffer(), blankIsFF, 1, 1);
}

void TProgramableDevGroup::operationOptionsDialog()
{
    programmer::OptionBlockT* block = currentOptionBlock();
    // A class that sets no layout has no dialog, so the command then does nothing, not even
    // _FUN_PostOption.
    if (!optionLayout_ || !block)
        return;
    runCfigDialog(*optionLayout_, block->options, "Device Operation Option", 40);
    runIfBound(FUN_PostOption);
}

void TProgramableDevGroup::configurationDialog()
{
    programmer::OptionRecordT* config = currentConfigRecord();
    if (!configLayout_ || !config)
        return;
    // Runs before the dialog so that it can still affect the record shown. _FUN_PostConfig follows
    // however the dialog ended, as its result is not looked at.
    runIfBound(FUN_PreConfig);
    runCfigDialog(*configLayout_, *config, "Configuration", 0);
    runIfBound(FUN_PostConfig);
}

void TProgramableDevGroup::algorithmParametersDialog()
{
    const std::uint16_t count = static_cast<std::uint16_t>(kernel_->header().varCount);
    // With no variables there is no element 0 to point at, so null goes with the zero count.
    runDevParaDialog(count > 0 ? &kernel_->variable(0) : nullptr, count, varNames_.get());
}

} // namespace groups
