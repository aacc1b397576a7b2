#pragma once
// The groups layer's module state: the current option block and configuration record.
namespace groups {

// Every item back to its start value. For tests only: a run keeps its state to the end.
void resetModuleState();

} // namespace groups
