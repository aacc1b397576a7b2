#pragma once
// The two strobed byte channels and the nibble-wise reply bytes. Every wait for the ready line is
// bounded by the link timer; on expiry the kernel status word becomes KST_LINK_TIMEOUT.
#include <cstdint>

namespace programmer {

bool lptWaitReady();
bool lptWaitReady(std::uint8_t& lastStatus);
std::uint8_t lptSettle();

bool lptSendByte(std::uint8_t b);
bool lptSendPinByte(std::uint8_t b);
bool lptSendBytes(const std::uint8_t* buffer, std::uint16_t n);
bool lptSendPinBytes(const std::uint8_t* buffer, std::uint16_t n);

bool lptReadByte(std::uint8_t& out);
bool lptReadBytes(std::uint8_t* out, std::uint16_t n);

// Single request-and-read forms of the byte streams; none waits for ready before its strobe.
bool lptRequestReadByte(std::uint8_t& out);
bool lptRequestReadBytePin(std::uint8_t& out);
bool lptReadByteAck(std::uint8_t& out);

namespace detail {
void strobeCommand(std::uint8_t b);
void strobePin(std::uint8_t b);
} // namespace detail

} // namespace programmer
