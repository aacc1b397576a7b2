#include "services/module_state.h"

#include "services/operator_services.h"

namespace services {

void resetModuleState() { ui::installOperatorServices(nullptr); }

} // namespace services
