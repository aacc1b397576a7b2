/*
 * Takes a device group from its family file to being the current group and back to empty, and runs
 * its basic operations. Kernel, names and bindings are first collected in the object's own members
 * by build, then becomeCurrent moves kernel and bindings into module state. The standard functions
 * find their ids in that module state, so device operations need becomeCurrent to have run.
 * releaseResources ends the cycle and leaves kernel_ null.
 */
#include "groups/base/device_group.h"

#include "groups/base/family_object.h"
#include "groups/base/operation_modes.h"
#include "groups/options/current_records.h"
#include "groups/options/group_blocks.h"
#include "groups/socket/insertion_test.h"
#include "programmer/binding/bind_device.h"
#include "programmer/commands/command_state.h"
#include "programmer/devcode/dev.h"
#include "programmer/devcode/link_chain.h"
#include "programmer/interpreter/run_function.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <filesystem>

namespace groups {

TProgramableDevGroup::TProgramableDevGroup(const programmer::DevRecordT& device,
                                           std::unique_ptr<framework::TResourceFile> familyFile)
    : device_(&device), familyFile_(std::move(familyFile))
{
}

TProgramableDevGroup::~TProgramableDevGroup() = default;

bool TProgramableDevGroup::build()
{
    auto kernel = readFamilyObject<programmer::TKernel>(*familyFile_, "Kernel");
    if (!kernel)
        return false;
    auto names = readFamilyObject<programmer::TVarName>(*familyFile_, "VarName");
    if (!names)
        return false;
    std::string error;
    if (!programmer::bindDeviceCode(*kernel, *device_, *familyFile_, {}, error)) {
        errorBox("%s", error.c_str());
        return false;
    }
    // kernel_ stays as a plain pointer to the same object, so it still works after becomeCurrent
    // has moved ownKernel_ away.
    ownKernel_ = std::move(kernel);
    kernel_ = ownKernel_.get();
    varNames_ = std::move(names);
    deviceCode_ = kernel_->device();
    bindings_.configImage = kernel_->configImage();

    if (!openDefinedNames())
        return false;
    // bindNames returns nothing, so a refusal comes back through this flag. The binder may carry
    // on after one, and the names are closed before the flag decides the result.
    refused_ = false;
    bindNames();
    closeDefinedNames();
    return !refused_;
}

// Only shows the box and sets the flag; the caller keeps running, and build returns false once the
// binder has finished.
void TProgramableDevGroup::refuseDevice(const char* why)
{
    const std::string fileName = std::filesystem::path(familyFile_->path()).filename().string();
    errorBox(programmer::kDeviceDataErrorText, fileName.c_str(), why);
    refused_ = true;
}

void TProgramableDevGroup::becomeCurrent()
{
    GroupBindings& bindings = detail::groupsState().bindings;
    bindings = std::move(bindings_);
    // Moving the record only copies its plain arrays, so without this reset the old function ids
    // and cell pointers would remain here too.
    bindings_ = {};
    programmer::makeKernelCurrent(std::move(ownKernel_));
    // The table must come from the module's record, because bindings_ is empty by now.
    kernel_->setCFunctions(bindings.cFunctionTable);
    auto& config = kernel_->configBlock();
    // A device without a configuration block passes null here.
    setCurrentRecords(&kernel_->header().options, config ? &*config : nullptr);
    programmer::setCurrentConfigImage(programmer::builtinConfigImage(bindings.configImage));
    openRunViewer();
    logPrintf(LogKind::Step, "%s %s", device_->vendor.c_str(), device_->device.c_str());
    // Comes last so that the class's own steps find kernel, bindings, records and image already in
    // place.
    install();
}

// Works for the current group and for one that was built but never installed; the second kind must
// leave the module's bindings and records alone, as they belong to another group.
void TProgramableDevGroup::releaseResources()
{
    detail::GroupsState& state = detail::groupsState();
    const bool current = state.current.get() == this;
    bindings_ = {};
    if (current) {
        state.bindings = {};
        setCurrentRecords(nullptr, nullptr);
    }
    familyFile_.reset();
    varNames_.reset();
    // The installed kernel is removed only if it is this group's; a kernel not yet handed over is
    // freed through ownKernel_ below.
    if (current && kernel_ == programmer::currentKernel()) {
        programmer::setFunctionView(nullptr);
        programmer::installKernel(nullptr);
    }
    ownKernel_.reset();
    kernel_ = nullptr;
    deviceCode_ = nullptr;
    fileOptions_ = {};
}

bool TProgramableDevGroup::hasFunction(int id) const
{
    // The tests run left to right, so function() sees only an index in range. An unbound name has
    // id 0xFFFF, that is 65535, which with 40 functions fails the count test; runIfBound relies on
    // this.
    return kernel_ && id >= 0 && id < kernel_->header().functionCount && kernel_->function(id).defined;
}

int TProgramableDevGroup::runStdFunction(StdFunction f) { return programmer::runFunction(stdFunctionId(f)); }

void TProgramableDevGroup::runIfBound(StdFunction f)
{
    if (hasFunction(stdFunctionId(f)))
        runStdFunction(f);
}

int TProgramableDevGroup::initRunReset(StdFunction f)
{
    if (!runStdFunction(FUN_DEVINIT) || !runStdFunction(f))
        return 0;
    runStdFunction(FUN_DEVRESET);
    return 1;
}

void TProgramableDevGroup::saveGroupBlocks(programmer::OptionRecordT& options, programmer::OptionRecordT& config,
                                           buffers::FileIOOptionsT& files) const
{
    // The groups:: prefix is needed, since the member of the same name hides the free function.
    // The option block is dereferenced unchecked, so records must be current.
    groups::saveGroupBlocks(*currentOptionBlock(), currentConfigRecord(), options, config);
    files = fileOptions_;
}

int TProgramableDevGroup::restoreGroupBlocks(const programmer::OptionRecordT& options,
                                             const programmer::OptionRecordT& config, const buffers::FileIOOptionsT& files)
{
    if (!groups::restoreGroupBlocks(*currentOptionBlock(), currentConfigRecord(), options, config))
        return 0;
    fileOptions_ = files;
    return 1;
}

int TProgramableDevGroup::blankCheck()
{
    return operationThenPowerOff(DG_MODE_BLANK_CHECK, kMsgBlankChecking, kMsgBlankCheckComplete);
}

int TProgramableDevGroup::verifyDevice()
{
    return operationThenPowerOff(DG_MODE_VERIFY, kMsgVerifying, kMsgVerifyComplete);
}

programmer::OptionRecordT& TProgramableDevGroup::options() const { return currentOptionBlock()->options; }

// A mask of several bits gives true as soon as one of them is set.
bool TProgramableDevGroup::option(std::uint32_t bit) const { return (options().checkValues & bit) != 0; }

// Logs the completion line before power-off, whereas operationPowerOffThenDone logs it after,
// behind whatever the class's powerOff reports. In both, only a result of exactly 1 earns the
// line, and power-off follows failures too.
int TProgramableDevGroup::operationThenPowerOff(int mode, int startText, int doneText)
{
    const int r = doOperation(mode, statusMessages[startText]);
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[doneText]);
    powerOff();
    return r;
}

int TProgramableDevGroup::operationPowerOffThenDone(int mode, int startText, int doneText)
{
    const int r = doOperation(mode, statusMessages[startText]);
    powerOff();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[doneText]);
    return r;
}

int TProgramableDevGroup::insertionTest(std::string& message, int* status, int adapterFlag)
{
    InsertionOutcome outcome;
    if (deviceCode_ && deviceCode_->pinCode) {
        const programmer::TPinCode& pins = *deviceCode_->pinCode;
        outcome = socketInsertionTest(pins, message, adapterFlag != 0);
        // Without a scan the masks keep the values of the last test that had one.
        if (outcome.scanned) {
            detail::groupsState().present = outcome.present;
            detail::groupsState().outside = pins.outsideMask();
        }
    }
    if (status)
        *status = outcome.status;
    return outcome.result;
}

} // namespace groups
