#include "tools/rez/registration.h"

#include "programmer/devlib/registration.h"
#include "programmer/devcode/registration.h"
#include "programmer/family/registration.h"
#include "programmer/kernel/kernel.h"

namespace tools {

void registerKnownClasses()
{
    programmer::registerDevCodeClasses();
    programmer::registerKernelClass();
    programmer::registerVersionClass();
    programmer::registerDevLibClasses();
}

} // namespace tools
