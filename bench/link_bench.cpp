// Packet and reply bytes per second through the link into the simulated programmer, trace off,
// with a powered shift register in the socket.
#include "powered_chip.h"
#include "sim_link.h"

#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using benchlink::Link;

std::vector<std::uint8_t> packet(std::size_t size)
{
    if (size == 3)
        return {wire::cmd::kSetDac, 0, 0x80};
    if (size == 36) { // 256 bits into the register's DI (line 21), clocked on its CLK (line 20)
        std::vector<std::uint8_t> p = {wire::cmd::kShiftOut, 21 * 4 + 1, 20 * 4, 255};
        p.resize(36, 0x5A);
        return p;
    }
    std::vector<std::uint8_t> p = {wire::cmd::kLoadImage, wire::kGuard1, wire::kGuard2};
    p.insert(p.end(), wire::kBuiltinImages[0].begin(), wire::kBuiltinImages[0].end());
    return p;
}

void SendPacket(benchmark::State& state)
{
    Link link;
    benchchip::insertPowered(link.provider.programmer.firmware(), "shift-register", 27);
    const auto bytes = packet(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        programmer::setLinkTimeout(30);
        if (!programmer::lptSendBytes(bytes.data(), static_cast<std::uint16_t>(bytes.size())))
            state.SkipWithError("link failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(SendPacket)->Arg(3)->Arg(36)->Arg(2781);

void ReadReply(benchmark::State& state)
{
    Link link;
    const std::uint8_t request[] = {wire::cmd::kReadMemory, wire::kAreaOther, 0, 255};
    std::vector<std::uint8_t> reply(2 * wire::kAreaWords);
    for (auto _ : state) {
        programmer::setLinkTimeout(30);
        if (!programmer::lptSendBytes(request, sizeof request) ||
            !programmer::lptReadBytes(reply.data(), static_cast<std::uint16_t>(reply.size())))
            state.SkipWithError("link failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(ReadReply);

} // namespace
