#pragma once
// How a kernel function runs.
#include <cstdint>

namespace programmer {

enum KernelFunctionKind : std::int32_t {
    KFN_INTERPRETED = 0,
    KFN_CFUNCTION = 3,
    KFN_RESIDENT = 6,
};

} // namespace programmer
