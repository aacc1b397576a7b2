#pragma once
// The current kernel's functions as the command layer sees them: kind and stored bytes.
#include "programmer/commands/function_view.h"
#include "programmer/kernel/kernel.h"

#include <vector>

namespace programmer {

class KernelFunctionView final : public FunctionView {
public:
    // Reads the kernel (the current one by default) when made: make it after the functions are compiled.
    KernelFunctionView();
    explicit KernelFunctionView(const TKernel& kernel);
    int count() const override { return static_cast<int>(functions_.size()); }
    std::int32_t kind(int i) const override { return functions_[static_cast<std::size_t>(i)].kind; }
    std::span<const std::uint8_t> code(int i) const override { return functions_[static_cast<std::size_t>(i)].bytes; }

private:
    struct Stored {
        std::int32_t kind = 0;
        std::vector<std::uint8_t> bytes; // empty when undefined
    };
    std::vector<Stored> functions_;
};

// Hands the command layer a fresh view of kernel's functions, replacing the one handed in before.
void installFunctionView(const TKernel& kernel);

namespace detail {
// Frees the installed view and hands the command layer none (the module reset).
void resetFunctionView();
} // namespace detail

} // namespace programmer
