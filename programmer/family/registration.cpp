#include "programmer/family/registration.h"

#include "framework/streams/registry.h"
#include "programmer/family/defined_name.h"
#include "programmer/family/var_name.h"
#include "programmer/family/version.h"

namespace programmer {

void registerDevCodeClasses()
{
    auto& registry = framework::streamRegistry();
    registry.add<TVarName>();
    registry.add<TDN>();
    registry.add<TDNCol>();
}

void registerVersionClass() { framework::streamRegistry().add<TVersion>(); }

} // namespace programmer
