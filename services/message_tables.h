#pragma once
// The numbered texts every part of the control program reports with, byte for byte.
#include <cstdint>

extern const char* const statusMessages[65];
extern const char* const errorMessages[48];
// One-line hints beside the status line, by slot; unused slots are "".
extern const char* const hintTexts[32];
extern const char* const workFileNames[11];
// Kernel status texts by status code; code 0 has none.
extern const char* const kernelMessages[29];

// The hint of a help context; "" for a context without one.
const char* hintTextForContext(std::uint16_t helpCtx);
