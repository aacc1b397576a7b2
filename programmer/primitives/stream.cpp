/*
 * Passes single bytes to and from a programmer that is already streaming, leaving the handshakes
 * to the link layer.
 */
#include "programmer/primitives/stream.h"

#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

namespace programmer {

bool sendStreamByte(int& pass, std::uint8_t byte)
{
    detail::strobePin(byte);
    std::uint8_t status = 0;
    const bool ok = lptWaitReady(status);
    // pass is written even when the wait failed, so it means something only if the function
    // returns true.
    pass = (status & wire::kStatusBit3) ? 1 : 0;
    return ok;
}

bool readStreamByte(std::uint8_t& out) { return lptRequestReadByte(out); }
bool readStreamBytePin(std::uint8_t& out) { return lptRequestReadBytePin(out); }
bool readStreamByteAck(std::uint8_t& out) { return lptReadByteAck(out); }

} // namespace programmer
