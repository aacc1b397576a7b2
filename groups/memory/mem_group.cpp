// Building a memory group: its layouts, its names, and once it is current the device view, the
// option defaults and limits, the buffer and the file options.
#include "groups/memory/mem_group.h"

#include "buffers/buffer.h"
#include "groups/memory/mem_names.h"
#include "groups/options/option_layouts.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "services/operator_services.h"

#include <algorithm>

namespace groups {

namespace {

// Number fields 0 to 5: start, end, buffer size, auto-increment start, end and step.
enum : std::size_t { kStart, kEnd, kBufferSize, kAutoIncStart, kAutoIncEnd, kAutoIncStep, kNumFields };
constexpr std::uint32_t kMaxAutoIncStep = 0x100;

} // namespace

TMemGroup::TMemGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile)
    : TProgramableDevGroup(device, std::move(familyFile))
{
    std::copy_n(memOptDesc.nums, kNumFields, numFields_.begin());
    optionDesc_ = memOptDesc;
    optionDesc_.nums = numFields_.data();
    optionLayout_ = &optionDesc_;
    configLayout_ = &memCfgDesc;
}

const programmer::TMemDev* TMemGroup::memDevice() const
{
    return dynamic_cast<const programmer::TMemDev*>(deviceCode());
}

void TMemGroup::bindNames()
{
    if (!memDevice()) {
        refuseDevice("not a memory device");
        return;
    }
    const MemNameSet* names = memNameSet(deviceRecord().familyIndex);
    if (!names)
        return;
    bindNameTables(names->buffers, names->variables, names->functions, cells_);
}

void TMemGroup::install()
{
    detail::setMemCells(cells_);
    const programmer::TMemDev& dev = *memDevice();
    newMemDevView(deviceRecord(), deviceCode(), vccCell(cells_), vppCell(cells_));
    bufferSize() = dev.bufferBytes;
    endAddress() = dev.size - 1;
    startAddress() = 0;
    if (autoIncStart() == 0)
        autoIncStart() = dev.bufferBytes - 1;
    if (autoIncEnd() == 0)
        autoIncEnd() = dev.bufferBytes - 8;
    autoIncStep() = 1;
    setLimits();
    deviceBuffer().resize(static_cast<std::int32_t>(dev.bufferBytes));
    programmer::setKernelMemBuffer(&deviceBuffer(), programmer::unitBytesOfWidth(dev.width));
    updateChecksum();
    fileOptions_ = {};
    fileOptions_.fileName = "*.*";
    fileOptions_.size = dev.bufferBytes;
    fileOptions_.clearOption = buffers::FIO_CLEAR_BLANK;
}

void TMemGroup::releaseResources()
{
    if (detail::groupsState().current.get() == this)
        detail::setMemCells({});
    cells_ = {};
    TProgramableDevGroup::releaseResources();
}

void TMemGroup::setLimits()
{
    const programmer::TMemDev& dev = *memDevice();
    numFields_[kStart].maximum = dev.size - 1;
    numFields_[kEnd].maximum = dev.size - 1;
    numFields_[kBufferSize].minimum = dev.bufferBytes;
    numFields_[kBufferSize].maximum = programmer::kMaxBufferBytes;
    numFields_[kAutoIncStart].maximum = dev.bufferBytes;
    numFields_[kAutoIncEnd].maximum = dev.bufferBytes;
    numFields_[kAutoIncStep].maximum = kMaxAutoIncStep;
}

void TMemGroup::clampNumbers() const
{
    for (std::size_t i = 0; i < kNumFields; ++i)
        options().num[i] = std::clamp(options().num[i], numFields_[i].minimum, numFields_[i].maximum);
}

int TMemGroup::restoreGroupBlocks(const programmer::OptionRecordT& options, const programmer::OptionRecordT& config,
                                  const buffers::FileIOOptionsT& files)
{
    const int taken = TProgramableDevGroup::restoreGroupBlocks(options, config, files);
    if (taken)
        clampNumbers();
    return taken;
}

void TMemGroup::updateChecksum() const
{
    const auto bytes = static_cast<std::int32_t>(memDevice()->bufferBytes);
    setDevViewChecksum(deviceBuffer().sum(0, bytes - 1));
}

std::unique_ptr<TProgramableDevGroup> makeMemGroup(const programmer::DevRecordT& device,
                                                   std::unique_ptr<framework::TResourceFile> familyFile)
{
    return std::make_unique<TMemGroup>(device, std::move(familyFile));
}

} // namespace groups
