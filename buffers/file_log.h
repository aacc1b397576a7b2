#pragma once
// What the JEDEC and POF readers log of a file: its free texts cut to kFileTextLimit
// characters, and its security field.
#include <cstddef>

namespace buffers {

inline constexpr std::size_t kFileTextLimit = 511;

inline const char* securityText(bool on) { return on ? "Security ON" : "Security OFF"; }

} // namespace buffers
