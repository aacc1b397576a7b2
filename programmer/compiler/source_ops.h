#pragma once
// The source ops of stored algorithm code: for each op its mnemonic and the kinds of its
// operands, in stored order. The code generator reads operands by these kinds and the
// assembler writes and reads them.
#include <array>
#include <cstdint>

namespace programmer {

inline constexpr int kSourceOpCount = 151;

// Operand kinds, one character each in a signature:
//   v variable, V variable whose DAC channel the generator reads, b buffer, l pin list,
//   p single pin, c DAC channel, f function, n byte, w u16, d u32, C comparison code,
//   k built-in image (u16), B byte count then bytes, W u16 count then bytes.
struct SourceOp {
    const char* mnemonic;
    const char* operands;
};

extern const std::array<SourceOp, kSourceOpCount> kSourceOps;

// Stored bytes of one operand of the given kind, not counting the data of B and W.
int operandBytes(char kind);

// Comparison codes of the conditions, by code.
inline constexpr std::array<const char*, 9> kComparisonNames = {"eq", "ne", "lt", "le", "gt", "ge", "and", "or", "rem"};

} // namespace programmer
