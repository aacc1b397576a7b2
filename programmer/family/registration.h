#pragma once
// Registration of the data-version class with the stream registry; called at program
// start and in test setup.

namespace programmer {

void registerVersionClass();

} // namespace programmer
