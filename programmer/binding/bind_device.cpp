#include "programmer/binding/bind_device.h"

#include "programmer/binding/kernel_binding.h"
#include "programmer/devcode/dev.h"
#include "programmer/interpreter/kernel_function_view.h"

#include <filesystem>

namespace programmer {

bool bindDeviceCode(TKernel& kernel, const DevRecordT& device, const framework::TResourceFile& familyFile,
                    std::span<CFunction> cFunctions, std::string& error)
{
    const OptionBlockT ownOptions = kernel.header().options;
    KernelBinding binding(kernel, familyFile, std::filesystem::path(familyFile.path()).filename().string());
    auto dev = loadDevice(binding, device.codeId, error);
    if (!dev) {
        // Variables pointed into the objects just freed; nothing of the device may stay.
        kernel.clearTables();
        kernel.header().options = ownOptions;
        installFunctionView(kernel);
        return false;
    }
    kernel.setFamilyFile(&familyFile);
    kernel.setCFunctions(cFunctions);
    kernel.bindDevice(std::move(dev));
    installFunctionView(kernel);
    return true;
}

void setKernelAuxBuffer(KernelAuxBuffer* buffer)
{
    if (TKernel* k = currentKernel())
        k->setAuxBuffer(buffer);
}

KernelAuxBuffer* kernelAuxBuffer()
{
    const TKernel* k = currentKernel();
    return k ? k->auxBuffer() : nullptr;
}

} // namespace programmer
