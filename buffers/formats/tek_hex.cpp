#include "buffers/formats/tek_hex.h"

#include "buffers/formats/marked_records.h"
#include "buffers/formats/sixteen_bit_writer.h"

namespace buffers {

namespace {
unsigned nibbleSum(const std::uint8_t* bytes, std::size_t n)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += (bytes[i] >> 4) + (bytes[i] & 0xF);
    return sum & 0xFF;
}
} // namespace

void parseTekRecord(RecordT& r, std::string_view text)
{
    r = RecordT{};
    if (text.size() < 8) {
        r.lengthError = true;
        return;
    }
    std::uint8_t head[4];
    if (!decodeHex(text.data(), 4, head))
        return;
    r.address = static_cast<std::uint32_t>(head[0] << 8 | head[1]);
    const std::uint8_t cc = head[2];
    if (nibbleSum(head, 3) != head[3]) {
        r.checksumError = true;
        return;
    }
    if (cc == 0) { // the end record
        r.valid = true;
        return;
    }
    if (text.size() - 8 != 2u * cc + 2) {
        r.lengthError = true;
        return;
    }
    std::uint8_t bytes[255 + 1];
    if (!decodeHex(text.data() + 8, cc + 1u, bytes))
        return;
    r.count = cc;
    std::copy_n(bytes, cc, r.data);
    r.checksum = bytes[cc];
    r.checksumError = nibbleSum(bytes, cc) != r.checksum;
    r.valid = !r.checksumError;
}

std::string buildTekRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n)
{
    const std::uint8_t head[3] = {static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
                                  static_cast<std::uint8_t>(n)};
    std::string out = "/";
    out.reserve(2 * n + 13);
    for (std::uint8_t b : head)
        appendHex8(out, b);
    appendHex8(out, nibbleSum(head, 3));
    if (n > 0) {
        for (std::uint32_t i = 0; i < n; ++i)
            appendHex8(out, data[i]);
        appendHex8(out, nibbleSum(data, n));
    }
    out += "\r\n";
    return out;
}

int TekHexFormat::read(std::istream& in, RecordImage& image) const
{
    return readMarkedRecords(in, '/', parseTekRecord, image);
}

int TekHexFormat::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    if (!writeWithin64K(out, buffer, address, count, recordSize(), kMsgTekHex64K,
                        [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                            out << buildTekRecord(a, data, n);
                        }))
        return 0;
    out << buildTekRecord(0, nullptr, 0);
    return out ? 1 : 0;
}

} // namespace buffers
