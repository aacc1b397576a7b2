/*
 * Lets a test give the command layer its own functions, well formed or broken, through a
 * FunctionView that uses indexes unchecked and returns spans into its own storage, so the table
 * must outlive its use as the view.
 */
#pragma once
// A table of kernel functions standing in for the kernel.
#include "programmer/commands/function_view.h"

#include <vector>

namespace testlink {

struct StoredFunction {
    std::int32_t kind;
    std::vector<std::uint8_t> code;
};

class FunctionTable final : public programmer::FunctionView {
public:
    explicit FunctionTable(std::vector<StoredFunction> functions) : functions_(std::move(functions)) {}
    int count() const override { return static_cast<int>(functions_.size()); }
    std::int32_t kind(int i) const override { return functions_[static_cast<std::size_t>(i)].kind; }
    std::span<const std::uint8_t> code(int i) const override { return functions_[static_cast<std::size_t>(i)].code; }

private:
    std::vector<StoredFunction> functions_;
};

} // namespace testlink
