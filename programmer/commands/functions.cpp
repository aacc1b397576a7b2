#include "programmer/commands/functions.h"

#include "programmer/commands/command_state.h"
#include "programmer/commands/image_tracking.h"
#include "programmer/records/function_kind.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

#include <span>

namespace programmer {

namespace {

constexpr std::size_t kResidentHeader = 4;
constexpr std::size_t kIdBytes = 2;

std::span<const std::uint8_t> storedCode(int i)
{
    const FunctionView* functions = detail::commandState().functions;
    if (!functions || i < 0 || i >= functions->count())
        return {};
    return functions->code(i);
}

bool noFunction()
{
    kernelStatusSet(KST_NO_FUNCTION);
    return false;
}

std::uint16_t u16At(std::span<const std::uint8_t> code, std::size_t at)
{
    return static_cast<std::uint16_t>(code[at] | (code[at + 1] << 8));
}

} // namespace

bool sendConfigImagePacket(const std::uint8_t* image)
{
    const std::uint8_t packet[] = {wire::cmd::kLoadImage, wire::kGuard1, wire::kGuard2};
    const bool ok = lptSendBytes(packet, sizeof packet) && lptSendBytes(image, wire::kConfigImageSize);
    detail::noteImageLoad(image, ok);
    return ok;
}

bool downloadFunction(int i)
{
    detail::beginOperation(2);
    const auto code = storedCode(i);
    if (code.size() < kResidentHeader)
        return noFunction();
    const std::size_t body = u16At(code, 2);
    if (body == 0 || kResidentHeader + body > code.size())
        return noFunction();
    const std::uint16_t lengthLess1 = static_cast<std::uint16_t>(body - 1);
    const std::uint8_t packet[] = {wire::cmd::kDownload, wire::kGuard1, wire::kGuard2, code[0], code[1],
                                   static_cast<std::uint8_t>(lengthLess1),
                                   static_cast<std::uint8_t>(lengthLess1 >> 8)};
    return lptSendBytes(packet, sizeof packet) &&
           lptSendBytes(code.data() + kResidentHeader, static_cast<std::uint16_t>(body));
}

bool downloadResidentFunctions()
{
    const FunctionView* functions = detail::commandState().functions;
    const int count = functions ? functions->count() : 0;
    for (int i = 0; i < count; ++i) {
        if (functions->kind(i) != KFN_RESIDENT || functions->code(i).empty())
            continue;
        if (!downloadFunction(i))
            return false;
    }
    return true;
}

bool startResidentFunction(int i)
{
    detail::beginOperation(3);
    const auto code = storedCode(i);
    if (code.size() < kIdBytes)
        return noFunction();
    const std::uint8_t packet[] = {wire::cmd::kStart, wire::kGuard1, wire::kGuard2, code[0], code[1]};
    return lptSendBytes(packet, sizeof packet);
}

bool loadConfigImage(const std::uint8_t* image)
{
    detail::beginOperation(2);
    return !image || sendConfigImagePacket(image);
}

bool loadFunctionAsConfigImage(int i)
{
    detail::beginOperation(2);
    const auto code = storedCode(i);
    if (code.size() < wire::kConfigImageSize)
        return noFunction();
    return sendConfigImagePacket(code.data());
}

bool sendBuiltinConfigImage(int k)
{
    const std::uint8_t* image = builtinConfigImage(k);
    return image && sendConfigImagePacket(image);
}

} // namespace programmer
