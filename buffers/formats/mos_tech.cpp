/*
 * Reads and writes records of a count byte, a 16-bit address, data and a 16-bit sum. Reading hands
 * parseMosRecord to readMarkedRecords, which stops at a count of 0; writing sends the pieces from
 * writeWithin64K through buildMosRecord and counts them for the closing record.
 */
#include "buffers/formats/mos_tech.h"

#include "buffers/formats/marked_records.h"
#include "buffers/formats/sixteen_bit_writer.h"

namespace buffers {

std::uint16_t mosChecksum(const std::uint8_t* bytes, std::size_t n)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

void parseMosRecord(RecordT& r, std::string_view text)
{
    r = RecordT{};
    std::uint8_t cc = 0;
    if (!readCountByte(r, text, cc))
        return;
    // Accepted on the count alone: its address and checksum are not looked at, and r.count stays
    // 0, which stops readMarkedRecords.
    if (cc == 0) { // the end record
        r.valid = true;
        return;
    }
    std::uint8_t bytes[255 + 5];
    if (!decodeCountedBytes(r, text, cc, bytes))
        return;
    // bytes holds the count, the address, the data, then the sum, high byte first. In
    // 021000AABB0177 the data is AA BB, and 02+10+00+AA+BB = 0177.
    std::copy_n(bytes + 3, cc, r.data);
    r.checksum = static_cast<std::uint32_t>(bytes[cc + 3] << 8 | bytes[cc + 4]);
    r.checksumError = mosChecksum(bytes, cc + 3u) != r.checksum;
    r.valid = !r.checksumError;
}

std::string buildMosRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n)
{
    const std::uint8_t head[3] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(address >> 8),
                                  static_cast<std::uint8_t>(address)};
    std::string out = ";";
    out.reserve(2 * n + 13);
    unsigned sum = 0;
    for (std::uint8_t b : head) {
        appendHex8(out, b);
        sum += b;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        appendHex8(out, data[i]);
        sum += data[i];
    }
    appendHex16(out, sum & 0xFFFF);
    out += "\r\n";
    return out;
}

int MosTechFormat::read(std::istream& in, RecordImage& image) const
{
    return readMarkedRecords(in, ';', parseMosRecord, image);
}

int MosTechFormat::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    std::uint32_t records = 0;
    if (!writeWithin64K(out, buffer, address, count, recordSize(), kMsgMosTech64K,
                        [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                            out << buildMosRecord(a, data, n);
                            ++records;
                        }))
        return 0;
    // After 3 records this gives ;0000030003: count 0, the number 3 in the address field, sum 3.
    out << buildMosRecord(records, nullptr, 0);
    return out ? 1 : 0;
}

} // namespace buffers
