#include "programmer/interpreter/kernel_function_view.h"

#include "programmer/kernel/kernel.h"

#include <algorithm>

namespace programmer {

KernelFunctionView::KernelFunctionView()
{
    TKernel* kernel = currentKernel();
    if (!kernel)
        return;
    functions_.resize(static_cast<std::size_t>(std::max<std::int16_t>(kernel->header().functionCount, 0)));
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        const KernelFunction& f = kernel->function(static_cast<int>(i));
        Stored& stored = functions_[i];
        stored.kind = f.kind;
        if (!f.defined)
            continue;
        // Interpreted code is its words; the other kinds keep the bytes they were stored with.
        const std::size_t bytes = f.kind == KFN_INTERPRETED
                                      ? 2 * f.code.size()
                                      : std::min<std::size_t>(f.length > 0 ? f.length - 1u : 0u, 2 * f.code.size());
        stored.bytes.resize(bytes);
        for (std::size_t k = 0; k < bytes; ++k)
            stored.bytes[k] = static_cast<std::uint8_t>(f.code[k / 2] >> (8 * (k % 2)));
    }
}

} // namespace programmer
