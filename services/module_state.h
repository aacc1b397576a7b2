#pragma once
// The services layer's module state: the installed operator-services sink.
namespace services {

// Every item back to its start value. For tests only: a run keeps its state to the end.
void resetModuleState();

} // namespace services
