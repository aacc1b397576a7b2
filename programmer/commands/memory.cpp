#include "programmer/commands/memory.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {

constexpr std::uint8_t kCounterWords = 2;

bool fitsArea(std::uint8_t addr, int words)
{
    return words >= 1 && addr + words <= static_cast<int>(wire::kAreaWords);
}

std::uint8_t areaOf(int sel) { return sel ? wire::kAreaCounter : wire::kAreaOther; }

} // namespace

bool readProgrammerMemory(int sel, std::uint8_t addr, int words, std::uint8_t* out)
{
    if (!fitsArea(addr, words))
        return false;
    detail::beginOperation(2);
    const std::uint8_t packet[] = {wire::cmd::kReadMemory, areaOf(sel), addr,
                                   static_cast<std::uint8_t>(words - 1)};
    return lptSendBytes(packet, sizeof packet) && lptReadBytes(out, static_cast<std::uint16_t>(2 * words));
}

bool writeProgrammerMemory(int sel, std::uint8_t addr, int words, const std::uint8_t* data)
{
    if (!fitsArea(addr, words))
        return false;
    detail::beginOperation(2);
    const std::uint8_t packet[] = {wire::cmd::kWriteMemory, wire::kGuard1, wire::kGuard2, areaOf(sel), addr,
                                   static_cast<std::uint8_t>(words - 1)};
    return lptSendBytes(packet, sizeof packet) && lptSendBytes(data, static_cast<std::uint16_t>(2 * words));
}

std::uint32_t readOpCounter()
{
    std::uint8_t bytes[2 * kCounterWords] = {};
    if (!readProgrammerMemory(1, wire::kOpCounterWord, kCounterWords, bytes))
        return 0;
    detail::commandState().opCounterRead = true;
    const std::uint32_t n = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
    return n > kMaxOpCounter ? 0 : n;
}

bool writeOpCounter(std::uint32_t n)
{
    if (!detail::commandState().opCounterRead)
        return false;
    const std::uint8_t bytes[2 * kCounterWords] = {
        static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
        static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
    return writeProgrammerMemory(1, wire::kOpCounterWord, kCounterWords, bytes);
}

} // namespace programmer
