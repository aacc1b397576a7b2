// Building a logic group, its cells and buffers, and the steps every logic operation shares:
// the mode, power-on with the insertion test, power-off with the status report, erase and
// secure.
#include "groups/logic/logic_group.h"

#include "buffers/buffer.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/vectors.h"
#include "groups/options/option_bits.h"
#include "groups/options/option_layouts.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/kernel/kernel.h"
#include "services/operator_services.h"

namespace groups {

TLogicGroup::TLogicGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile)
    : TProgramableDevGroup(device, std::move(familyFile))
{
    optionLayout_ = &logicOptDesc;
}

TLogicGroup::~TLogicGroup() = default;

void TLogicGroup::install() { detail::setLogicCells(cells_); }

void TLogicGroup::releaseResources()
{
    if (detail::groupsState().current.get() == this) {
        detail::setLogicCells({});
        programmer::setKernelAuxBuffer(static_cast<buffers::TFuseBuffer*>(nullptr));
    }
    cells_ = {};
    TProgramableDevGroup::releaseResources();
    eFieldBuffer_.reset();
    eFieldArray_.reset();
    fuseBuffer_.reset();
    vectors_.reset();
    vectorStore_.reset();
}

int TLogicGroup::pinCount() const
{
    return deviceCode() && deviceCode()->pinCode ? deviceCode()->pinCode->pinCount() : 0;
}

void TLogicGroup::updateChecksum() const
{
    setDevViewChecksum(deviceBuffer().fuseSum(0));
    if (eFieldArray_)
        addDevViewChecksum(eFieldArray_->fuseSum(deviceBuffer().size() % 8));
}

void TLogicGroup::setMode(int mode)
{
    programmer::clearFlaggedBuffers();
    if (const LogicCells& cells = logicCells(); cells.mode)
        programmer::storeU32(cells.mode, static_cast<std::uint32_t>(mode));
}

int TLogicGroup::beginOperation(int mode)
{
    setMode(mode);
    return powered_ ? 1 : powerOnCheck();
}

bool TLogicGroup::insertionChecked()
{
    if (checksDone_ != 0 || !option(DG_LOPT_INSERTION_TEST))
        return true;
    const Seating seating = seatDevice();
    if (seating == Seating::Ignored)
        checksDone_ = 1;
    return seating != Seating::Aborted;
}

int TLogicGroup::powerOnCheck()
{
    if (!insertionChecked())
        return 0;
    return TProgramableDevGroup::powerOnCheck();
}

void TLogicGroup::powerOff()
{
    powerOffAndReport([] {});
}

int TLogicGroup::eraseChip()
{
    const int r = beginOperation(DG_MODE_ERASE);
    return r ? initRunReset(FUN_ERASE) : 0;
}

int TLogicGroup::secureChip()
{
    const int r = beginOperation(DG_MODE_PROTECT);
    return r ? initRunReset(FUN_SECU) : 0;
}

void TLogicGroup::editVectors()
{
    if (vectors_)
        runVecEditDialog(*vectors_);
}

} // namespace groups
