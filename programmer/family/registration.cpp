/*
 * Makes the version class known to the shared stream registry.
 */
#include "programmer/family/registration.h"

#include "framework/streams/registry.h"
#include "programmer/family/version.h"

namespace programmer {

void registerVersionClass() { framework::streamRegistry().add<TVersion>(); }

} // namespace programmer
