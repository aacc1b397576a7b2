#pragma once
// Whether an editor run changed a buffer, told by its modified flag: the flag is kept, cleared
// for the run, then set to what it was OR the change, so later readers see it as before.
#include "buffers/buffer.h"

#include <cstdint>
#include <utility>

namespace ui {

template <class Run>
bool changedByRun(buffers::TBuffer& buffer, Run&& run)
{
    const std::uint32_t before = buffer.modified;
    buffer.modified = 0;
    std::forward<Run>(run)();
    const bool changed = buffer.modified != 0;
    buffer.modified = before | static_cast<std::uint32_t>(changed);
    return changed;
}

} // namespace ui
