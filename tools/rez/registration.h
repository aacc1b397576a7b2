#pragma once
// Registers every class the tools can read.

namespace tools {

void registerKnownClasses();

} // namespace tools
