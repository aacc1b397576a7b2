#include "platform/free_memory.h"

#include <sys/sysinfo.h>

namespace platform {

FreeMemory SystemFreeMemory::freeMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return {};
    const std::uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
    return {(std::uint64_t{info.freeram} + std::uint64_t{info.freeswap}) * unit, HeapState::InOrder};
}

} // namespace platform
