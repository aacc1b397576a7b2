#include "programmer/interpreter/kernel_function_view.h"

#include "programmer/interpreter/function_data.h"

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
        stored.bytes.resize(functionDataSize(f));
        for (std::size_t k = 0; k < stored.bytes.size(); ++k)
            stored.bytes[k] = functionDataByte(f, k);
    }
}

} // namespace programmer
