#pragma once
// The device groups' module state: the one current group and what it bound, the device buffer,
// and the socket masks the last insertion test kept. groups::resetModuleState puts it back.
#include "buffers/buffer.h"
#include "programmer/devcode/pin_code.h"
#include "programmer/kernel/kernel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace groups {

class TProgramableDevGroup;

// The standard kernel function names a group binds, in the order of stdFunctionNames.
enum StdFunction : int {
    FUN_POWERON, FUN_POWEROFF, FUN_DEVINIT, FUN_DEVRESET, FUN_GETID, FUN_LOAD, FUN_PROGRAM, FUN_ERASE, FUN_SECU,
    FUN_PROTECT, FUN_XC3030Data, FUN_FileToCfg, FUN_PostOption, FUN_PreConfig, FUN_PostConfig, FUN_ProgEncrypt,
    kStdFunctionCount
};
extern const char* const stdFunctionNames[kStdFunctionCount];

inline constexpr std::uint16_t kUnboundFunction = 0xFFFF;
inline constexpr std::size_t kVerifyVccCells = 4;

// The device buffer as start-up makes it.
inline constexpr std::int32_t kDeviceBufferSize = 0x10000;
inline constexpr std::int32_t kDeviceBufferPageKB = 16;

// What a group binds into its kernel. A group fills its own record while it is built; the
// record becomes the module's when the group becomes current and is put back with its release.
struct GroupBindings {
    std::array<std::uint16_t, kStdFunctionCount> functionIds = unbound();
    // Value cells of the verify voltages; null = unbound.
    std::array<std::int32_t*, kVerifyVccCells> verifyVccCells{};
    // The family's C functions at their kernel indices; empty = the family has none.
    std::vector<programmer::CFunction> cFunctionTable;
    // The built-in configuration image the group wants resident (the one its compile chose).
    int configImage = 0;

    static constexpr std::array<std::uint16_t, kStdFunctionCount> unbound()
    {
        std::array<std::uint16_t, kStdFunctionCount> ids{};
        ids.fill(kUnboundFunction);
        return ids;
    }
};

// The current group's bindings (all unbound without a group).
const GroupBindings& currentBindings();
std::uint16_t stdFunctionId(StdFunction f);
int currentConfigImage();

// The one memory buffer of the device data.
buffers::TBuffer& deviceBuffer();

// The present mask P and the device's outside mask O of the last insertion test that scanned.
const programmer::SocketMask& presentMask();
const programmer::SocketMask& outsideMask();

namespace detail {

struct GroupsState {
    std::unique_ptr<TProgramableDevGroup> current;
    GroupBindings bindings;
    std::optional<buffers::TBuffer> deviceBuffer;
    programmer::SocketMask present{}, outside{};
};

GroupsState& groupsState();
// The current group released and deleted, nothing bound, the device buffer new, the masks clear.
void resetGroupsState();

} // namespace detail
} // namespace groups
