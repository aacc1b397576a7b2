#pragma once
// Registration of the family-file classes with the stream registry; called at program
// start and in test setup.

namespace programmer {

void registerDevCodeClasses();

} // namespace programmer
