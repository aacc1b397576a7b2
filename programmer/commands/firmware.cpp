#include "programmer/commands/firmware.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"


namespace programmer {

bool readFirmwareVersion(VersionText& text)
{
    detail::beginOperation(1);
    text.fill('\0');
    const std::uint8_t packet[] = {wire::cmd::kVersion, wire::kGuard1, wire::kGuard2};
    std::uint8_t length = 0;
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    if (lptSendBytes(packet, sizeof packet) && lptReadBytes(&length, 1) && lptReadBytes(bytes, length))
        return true;
    text.fill('\0');
    return false;
}

double firmwareVersionNumber()
{
    VersionText text{};
    readFirmwareVersion(text);
    const double number = wire::versionNumber(text.data());
    detail::commandState().versionImage = wire::residentImageIndex(number);
    return number;
}

std::uint16_t updateCapabilities()
{
    auto& state = detail::commandState();
    if (firmwareVersionNumber() >= 2.0)
        state.capability = static_cast<std::uint16_t>(state.capability | kCapabilityFirmware2);
    else
        state.capability = static_cast<std::uint16_t>(state.capability & ~kCapabilityFirmware2);
    return state.capability;
}

} // namespace programmer
