#include "groups/module_state.h"

#include "groups/options/current_records.h"

namespace groups {

void resetModuleState() { setCurrentRecords(nullptr, nullptr); }

} // namespace groups
