#pragma once
// The numbered texts every part of the control program reports with, byte for byte.

extern const char* const statusMessages[65];
extern const char* const errorMessages[48];
extern const char* const workFileNames[11];
// Kernel status texts by code; 1 to 6 are errorMessages 29 to 34.
extern const char* const kernelMessages[29];
