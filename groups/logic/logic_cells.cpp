#include "groups/logic/logic_cells.h"

namespace groups {

namespace {

LogicCells& state()
{
    static LogicCells cells;
    return cells;
}

} // namespace

const LogicCells& logicCells() { return state(); }

namespace detail {
void setLogicCells(const LogicCells& cells) { state() = cells; }
} // namespace detail

} // namespace groups
