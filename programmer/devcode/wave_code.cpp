/*
 * Loads and stores a function's kind and length-prefixed code bytes. read checks the minimum
 * layout that the kind demands, and write applies the limit set by the signed 16-bit length.
 */
#include "programmer/devcode/wave_code.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/records/function_kind.h"

namespace programmer {

void TWaveCode::read(framework::ipstream& is)
{
    kind_ = is.readI32();
    // Remembered so that the failures below point at the length field, not at the position after
    // the bytes.
    const std::size_t at = is.offset();
    const std::int16_t length = is.readI16();
    if (!is.ok())
        return;
    if (length < 0)
        return is.failAt(at, "code length " + std::to_string(length) + " is negative");
    bytes_ = is.readBytes(static_cast<std::size_t>(length));
    if (!is.ok())
        return;
    const std::size_t n = bytes_.size();
    if (kind_ == KFN_CFUNCTION && n < 2)
        return is.failAt(at, "C function code of " + std::to_string(n) + " bytes, 2 wanted");
    if (kind_ == KFN_RESIDENT) {
        if (n < 4)
            return is.failAt(at, "resident function code of " + std::to_string(n) + " bytes, 4 wanted");
        // Bytes 2 and 3 hold the body length, low byte first, and the body starts at byte 4. With
        // 10 bytes stored a body of up to 6 fits; surplus bytes are accepted.
        const std::size_t body = bytes_[2] | std::size_t{bytes_[3]} << 8;
        if (4 + body > n)
            return is.failAt(at, "resident function body of " + std::to_string(body) + " bytes past the " +
                                     std::to_string(n - 4) + " stored");
    }
}

void TWaveCode::write(framework::opstream& os) const
{
    if (bytes_.size() > kMaxWaveCode)
        return os.fail("function code over 32767 bytes");
    os.writeI32(kind_);
    os.writeI16(static_cast<std::int16_t>(bytes_.size()));
    os.writeBytes(bytes_);
}

} // namespace programmer
