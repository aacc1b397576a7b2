/*
 * Holds the single module state behind the accessors for bindings, device buffer and socket masks,
 * and can return it to its starting condition.
 */
#include "groups/base/group_state.h"

#include "groups/base/device_group.h"

namespace groups {

// Indexed by StdFunction, so a name added or moved here needs the same change in the enum.
const char* const stdFunctionNames[kStdFunctionCount] = {
    "_FUN_POWERON",  "_FUN_POWEROFF",   "_FUN_DEVINIT",    "_FUN_DEVRESET",    "_FUN_GETID",     "_FUN_LOAD",
    "_FUN_PROGRAM",  "_FUN_ERASE",      "_FUN_SECU",       "_FUN_PROTECT",     "_FUN_XC3030Data", "_FUN_FileToCfg",
    "_FUN_PostOption", "_FUN_PreConfig", "_FUN_PostConfig", "_FUN_ProgEncrypt",
};

namespace detail {

GroupsState& groupsState()
{
    static GroupsState state;
    // The first access creates the buffer, so deviceBuffer() can dereference it unchecked.
    if (!state.deviceBuffer)
        state.deviceBuffer.emplace(kDeviceBufferSize, kDeviceBufferPageKB);
    return state;
}

void resetGroupsState()
{
    GroupsState& state = groupsState();
    // Must precede the reset below: releaseResources compares state.current with itself to decide
    // whether to clear the shared records and kernel.
    if (state.current)
        state.current->releaseResources();
    state.current.reset();
    state.bindings = {};
    state.deviceBuffer.emplace(kDeviceBufferSize, kDeviceBufferPageKB);
    state.present = {};
    state.outside = {};
}

} // namespace detail

const GroupBindings& currentBindings() { return detail::groupsState().bindings; }
// Gives kUnboundFunction when the name is unbound or no group is current.
std::uint16_t stdFunctionId(StdFunction f) { return currentBindings().functionIds[static_cast<std::size_t>(f)]; }
int currentConfigImage() { return currentBindings().configImage; }
buffers::TBuffer& deviceBuffer() { return *detail::groupsState().deviceBuffer; }
const programmer::SocketMask& presentMask() { return detail::groupsState().present; }
const programmer::SocketMask& outsideMask() { return detail::groupsState().outside; }

} // namespace groups
