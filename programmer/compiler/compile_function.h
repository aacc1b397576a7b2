#pragma once
// Translates the stored code of one kernel function into the run-time code the interpreter
// runs, against the tables of the kernel being built: pins, pin lists, variables as bound now.
#include "programmer/kernel/kernel.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace programmer {

struct CompileResult {
    bool ok = true;
    std::size_t offset = 0; // byte of the stored code where the error lies
    std::string reason;

    explicit operator bool() const { return ok; }
    // "byte 37, end while without while"
    std::string text() const;
};

// Compiles function `index` of `kernel` from `length` stored bytes of the given kind and
// installs the code, its kind and its length in the kernel's function tables. On error
// nothing is installed; compile-time effects (clear flags, image) stay with this kernel.
CompileResult compileFunction(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length,
                              std::int32_t kind);

} // namespace programmer
