#pragma once
// The colour kinds of run-time log lines; the viewer draws each kind in its own colour.
// Algorithm code logs with kind numbers of its own, which pass through unchanged.
#include <cstdint>

enum class LogKind : std::uint16_t {
    Detail = 1, // data, addresses, record and file contents
    Step = 2,   // an operation starting or completing
    Error = 3,
    Notice = 5, // that no programmer answers; drawn in the error colour
};
