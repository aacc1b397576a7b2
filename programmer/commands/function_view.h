#pragma once
// A read-only view of the kernel's functions: what the command layer downloads, starts or sends
// as a configuration image.
#include <cstdint>
#include <span>

namespace programmer {

class FunctionView {
public:
    virtual ~FunctionView() = default;
    virtual int count() const = 0;
    virtual std::int32_t kind(int i) const = 0;
    // The stored code of function i; empty when the function is not defined.
    virtual std::span<const std::uint8_t> code(int i) const = 0;
};

} // namespace programmer
