/*
 * Takes a snapshot of a kernel's functions and lends it to the command layer. The kinds and bytes
 * are copied, so a later compile shows only after another install. The command layer gets a raw
 * pointer, while a module-level owner keeps the object alive.
 */
#include "programmer/interpreter/kernel_function_view.h"

#include "programmer/interpreter/function_data.h"

#include "programmer/commands/command_state.h"

#include <algorithm>
#include <memory>

namespace programmer {

KernelFunctionView::KernelFunctionView()
{
    if (const TKernel* kernel = currentKernel())
        *this = KernelFunctionView(*kernel);
}

KernelFunctionView::KernelFunctionView(const TKernel& kernel)
{
    // A negative function count gives an empty view.
    functions_.resize(static_cast<std::size_t>(std::max<std::int16_t>(kernel.header().functionCount, 0)));
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        const KernelFunction& f = kernel.function(static_cast<int>(i));
        Stored& stored = functions_[i];
        stored.kind = f.kind;
        stored.bytes.resize(functionDataSize(f));
        for (std::size_t k = 0; k < stored.bytes.size(); ++k)
            stored.bytes[k] = functionDataByte(f, k);
    }
}

namespace {

std::unique_ptr<KernelFunctionView> installed;

} // namespace

void installFunctionView(const TKernel& kernel)
{
    auto view = std::make_unique<KernelFunctionView>(kernel);
    // The new view is handed over before the assignment below frees the old one, so the registered
    // pointer stays valid throughout.
    setFunctionView(view.get());
    installed = std::move(view);
}

void detail::resetFunctionView()
{
    // Unregister first, or the command layer would briefly hold a pointer to a freed view.
    setFunctionView(nullptr);
    installed.reset();
}

} // namespace programmer
