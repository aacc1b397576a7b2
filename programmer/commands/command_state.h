#pragma once
// The command layer's module state.
#include "programmer/commands/function_view.h"

#include <cstdint>

namespace programmer {

inline constexpr std::uint16_t kCapabilityBase = 0x0001;
inline constexpr std::uint16_t kCapabilityFirmware2 = 0x0002;

// Non-zero while no programmer has answered: the system's demo mode.
int programmerNotFound();
std::uint16_t capabilityWord();

// The two built-in configuration images (k = 0 or 1; null otherwise) and the current image.
const std::uint8_t* builtinConfigImage(int k);
const std::uint8_t* currentConfigImage();
void setCurrentConfigImage(const std::uint8_t* image);

// Hands in the kernel's functions; null means there are none.
void setFunctionView(const FunctionView* functions);

namespace detail {

// The image this run last loaded: none yet (the programmer holds its version's image), built-in
// image k, or another (a function's image, or a load that failed half-way).
inline constexpr int kImageAsVersion = -1;
inline constexpr int kImageOther = -2;

struct CommandState {
    int notFound = 1;
    std::uint16_t capability = kCapabilityBase;
    const std::uint8_t* currentImage = nullptr;
    bool opCounterRead = false;
    const FunctionView* functions = nullptr;
    int versionImage = 0; // by the version number last read
    int loadedImage = kImageAsVersion;
};

CommandState& commandState();

// Every operation starts so: its own time-out, the status word cleared.
void beginOperation(std::uint32_t seconds);

} // namespace detail
} // namespace programmer
