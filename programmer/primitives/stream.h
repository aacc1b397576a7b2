#pragma once
// The EPROM byte stream, once the family's algorithm has put the programmer into streaming.
// The link time-out is set by setStreamTimeout (command layer) before the stream starts.
#include <cstdint>

namespace programmer {

// The byte on the pin channel, then the answer: pass is the verdict on the byte sent before.
bool sendStreamByte(int& pass, std::uint8_t byte);
bool readStreamByte(std::uint8_t& out);    // command-channel request
bool readStreamBytePin(std::uint8_t& out); // pin-channel request
bool readStreamByteAck(std::uint8_t& out); // read, then acknowledge on the pin channel

} // namespace programmer
