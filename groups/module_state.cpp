#include "groups/module_state.h"

#include "groups/base/group_state.h"
#include "groups/logic/logic_cells.h"
#include "groups/memory/mem_cells.h"
#include "groups/options/current_records.h"

namespace groups {

void resetModuleState()
{
    detail::resetGroupsState();
    setCurrentRecords(nullptr, nullptr);
    detail::setMemCells({});
    detail::setLogicCells({});
}

} // namespace groups
