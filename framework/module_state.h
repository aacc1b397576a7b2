#pragma once
// The framework's module state: the history store and the installed error report. The
// application, desktop, display and top-view pointers follow the objects that set them, and
// the stream registry only ever gains classes; neither is reset.
namespace framework {

// Every item back to its start value. For tests only: a run keeps its state to the end.
void resetModuleState();

} // namespace framework
