#pragma once
// The step that turns a function's stored code into the kernel's run-time code.
#include "programmer/kernel/kernel.h"

#include <cstdint>
#include <string>

namespace programmer {

// Compiles and installs function index of kernel; false with the reason in error, nothing
// installed.
using CompileStep = bool (*)(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length,
                             std::int32_t kind, std::string& error);

// The code generator as a compile step.
bool generateCode(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                  std::string& error);

} // namespace programmer
