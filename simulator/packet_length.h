#pragma once
// Lengths of the command packets the firmware knows.
#include <cstddef>
#include <cstdint>

namespace simulator {

// For the packet whose first `have` bytes are at p (have >= 1): its total length once the bytes
// that carry it are in, else the count of bytes needed to know it (always more than have).
// 0 for an unknown command byte.
std::size_t packetLength(const std::uint8_t* p, std::size_t have);

// The longest packet: a download with a 65536-byte body.
inline constexpr std::size_t kMaxPacketLength = 7 + 65536;

} // namespace simulator
