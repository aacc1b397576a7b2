#pragma once
// Running kernel functions by index: interpreted on the PC, called as a built-in function of the
// family, or started inside the programmer. The result is 1 or another non-zero value for
// success, 0 for failure with the reason in the kernel status word.
#include <cstdint>
#include <span>

namespace programmer {

inline constexpr int kMaxCallDepth = 32;
inline constexpr std::uint64_t kDefaultInstructionBudget = 100'000'000;

// Clears the status, sets a 3 s link time-out and runs function i by its kind. A negative or
// undefined index, or an unknown kind, gives 0 with status KST_NO_FUNCTION.
int runFunction(int i);

// The built-in function at the index in the first word of the code; a null table or entry
// counts as success, an index past the table gives 0 with status KST_NO_FUNCTION.
int callCFunction(std::span<const std::uint16_t> code);

// Runs compiled word code (word count, then the words) at the top level.
int interpretCode(std::span<const std::uint16_t> code);

// Run-time instructions one top-level runFunction may execute, nested calls included; beyond it
// the function stops with status KST_BAD_OPCODE.
void setInstructionBudget(std::uint64_t n);
std::uint64_t instructionBudget();

} // namespace programmer
