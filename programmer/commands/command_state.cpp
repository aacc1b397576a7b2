#include "programmer/commands/command_state.h"

#include "programmer/records/kernel_status.h"
#include "programmer/link/link_timer.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {
detail::CommandState state;
} // namespace

int programmerNotFound() { return state.notFound; }
std::uint16_t capabilityWord() { return state.capability; }

const std::uint8_t* builtinConfigImage(int k)
{
    if (k < 0 || k >= static_cast<int>(wire::kBuiltinImages.size()))
        return nullptr;
    return wire::kBuiltinImages[static_cast<std::size_t>(k)].data();
}

const std::uint8_t* currentConfigImage() { return state.currentImage; }
void setCurrentConfigImage(const std::uint8_t* image) { state.currentImage = image; }
void setFunctionView(const FunctionView* functions) { state.functions = functions; }

namespace detail {

CommandState& commandState() { return state; }

void beginOperation(std::uint32_t seconds)
{
    setLinkTimeout(seconds);
    kernelStatusSet(KST_OK);
}

} // namespace detail
} // namespace programmer
