#include "framework/module_state.h"

#include "framework/history/history_store.h"
#include "framework/report/error_report.h"

namespace framework {

void resetModuleState()
{
    doneHistory();
    setErrorReport({});
}

} // namespace framework
