#pragma once
// The binders' name tables, as data: each buffer or variable name with the cell of the class's
// own record it fills and whether it is required. A required name that is missing refuses the
// device; an optional one stays null.
#include <cstdint>

namespace programmer {
class TVar;
}

namespace groups {

template <class Cells>
struct BufferName {
    const char* name;
    bool required;
    std::uint8_t* Cells::*cell;
};

template <class Cells>
struct VariableName {
    const char* name;
    bool required;
    programmer::TVar* Cells::*cell;
};

} // namespace groups
