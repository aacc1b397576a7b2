#include "programmer/kernel/kernel.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "framework/streams/registry.h"
#include "programmer/devcode/dev.h"
#include "programmer/primitives/dac_shadow.h"

#include <algorithm>

namespace programmer {

TKernel::TKernel(const KernelHeaderT& header) : header_(header) { allocateTables(); }

TKernel::~TKernel()
{
    if (device_)
        device_->unlink();
}

void TKernel::read(framework::ipstream& is)
{
    const std::size_t at = is.offset();
    readKernelHeader(is, header_);
    if (!is.ok())
        return;
    for (std::int16_t count : {header_.varCount, header_.bufferCount, header_.listCount, header_.pinCount,
                               header_.functionCount, header_.cfunCount})
        if (count < 0) {
            is.failAt(at, "kernel table size " + std::to_string(count) + " is negative");
            return;
        }
    allocateTables();
    auxBuffer_ = nullptr;
    memory_ = nullptr;
}

void TKernel::write(framework::opstream& os) const { writeKernelHeader(os, header_); }

void TKernel::allocateTables()
{
    const auto n = [](std::int16_t count) { return static_cast<std::size_t>(std::max<std::int16_t>(count, 0)); };
    variables_.assign(n(header_.varCount), nullptr);
    buffers_.assign(n(header_.bufferCount) * kKernelBufferSize, 0);
    clearFlags_.assign(n(header_.bufferCount), 1);
    pinLists_.assign(n(header_.listCount), PinList{});
    singlePins_.assign(n(header_.pinCount), 0);
    functions_.assign(n(header_.functionCount), KernelFunction{});
    config_.reset();
}

void TKernel::clearFlaggedBuffers()
{
    for (std::size_t i = 0; i < clearFlags_.size(); ++i)
        if (clearFlags_[i])
            std::fill_n(buffers_.begin() + static_cast<std::ptrdiff_t>(i * kKernelBufferSize), kKernelBufferSize, 0);
}

void TKernel::bindDevice(std::unique_ptr<TDev> device)
{
    if (device_)
        device_->unlink();
    device_ = std::move(device);
}

namespace {

std::unique_ptr<TKernel> current;

} // namespace

void installKernel(std::unique_ptr<TKernel> kernel)
{
    current = std::move(kernel);
    // A fresh device starts from no known supply level.
    clearDacShadow();
}
TKernel* currentKernel() { return current.get(); }

TVar* kernelVariable(int i) { return current->variable(i); }
std::uint8_t* kernelBuffer(int i) { return current->buffer(i); }

const std::uint16_t* kernelCode(int i)
{
    const KernelFunction& f = current->function(i);
    return f.defined ? f.code.data() : nullptr;
}

std::int32_t kernelKind(int i) { return current->function(i).kind; }
std::uint16_t kernelCodeLength(int i) { return current->function(i).length; }

void clearFlaggedBuffers()
{
    if (current)
        current->clearFlaggedBuffers();
}

void registerKernelClass() { framework::streamRegistry().add<TKernel>(); }

} // namespace programmer
