#pragma once
// The kernel names each memory class binds, as data: one row per family, naming the buffers and
// variables with the cell each fills and the standard functions. A required buffer or variable
// that is missing refuses the device; an optional one stays null. A missing function shows its
// box and stays unbound.
#include "groups/base/group_state.h"
#include "groups/base/name_tables.h"
#include "groups/memory/mem_cells.h"

#include <span>

namespace groups {

using MemBufferName = BufferName<MemCells>;
using MemVariableName = VariableName<MemCells>;

struct MemNameSet {
    std::int16_t familyIndex;
    std::span<const MemBufferName> buffers;
    std::span<const MemVariableName> variables;
    std::span<const StdFunction> functions;
};

// The names the class of a family binds; null for a family without a row.
const MemNameSet* memNameSet(int familyIndex);

} // namespace groups
