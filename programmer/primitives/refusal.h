#pragma once
// A primitive that refuses an operand (a line, channel, kind or count outside its tables)
// stops as a run-time op with a bad operand does: status 3, nothing sent.
#include "programmer/records/kernel_status.h"

namespace programmer {

inline bool refuseOperand()
{
    kernelStatusSet(KST_BAD_OPCODE);
    return false;
}

} // namespace programmer
