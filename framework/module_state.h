#pragma once
// The framework's module state: the history store and the installed error report. Not reset:
// the application, desktop, display, top-view and terminal-driver pointers, which follow the
// objects that set them, and the stream registry, which only ever gains classes.
namespace framework {

// Every item back to its start value. For tests only: a run keeps its state to the end.
void resetModuleState();

} // namespace framework
