#include "tools/rez/registration.h"

#include "programmer/devlib/registration.h"
#include "programmer/family/registration.h"

namespace tools {

void registerKnownClasses()
{
    programmer::registerDevCodeClasses();
    programmer::registerVersionClass();
    programmer::registerDevLibClasses();
}

} // namespace tools
