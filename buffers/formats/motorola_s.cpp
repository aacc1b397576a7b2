/*
 * Converts between S record lines and memory bytes. The type digit fixes the address width through
 * kAddressLength, which parser and builder share, so both agree on where the data starts. Reading
 * goes line by line and lays types 1 to 3 only; writing picks one type for the whole file from its
 * end address and closes with the matching end record.
 */
#include "buffers/formats/motorola_s.h"

#include "buffers/file_utils.h"
#include "buffers/formats/record_image.h"

namespace buffers {

namespace {

// Address bytes by record type S0 to S9.
constexpr std::uint32_t kAddressLength[10] = {2, 2, 3, 4, 2, 2, 3, 4, 3, 2};

bool isRecordLine(const std::string& line)
{
    return line.size() >= 2 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9';
}

} // namespace

void parseSRecord(RecordT& r, std::string_view text)
{
    r = RecordT{};
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return;
    r.type = static_cast<std::uint8_t>(text[0] - '0');
    std::uint8_t cc = 0;
    if (!readCountByte(r, text.substr(1), cc))
        return;
    const std::uint32_t alen = kAddressLength[r.type];
    // cc counts the address, the data and the checksum byte. The 3 characters taken off are the
    // type digit and the count, which readCountByte has found present, so the subtraction cannot
    // wrap.
    if (text.size() - 3 != 2u * cc || cc < alen + 1) {
        r.lengthError = true;
        return;
    }
    std::uint8_t bytes[255];
    if (!decodeHex(text.data() + 3, cc, bytes))
        return;
    // The count is part of the sum, the type digit is not. In S9030000FC the sum is 03, and its
    // complement FC is the checksum.
    unsigned sum = cc;
    for (std::uint32_t i = 0; i < alen; ++i)
        r.address = r.address << 8 | bytes[i];
    for (std::uint32_t i = 0; i + 1 < cc; ++i)
        sum += bytes[i];
    r.count = cc - alen - 1;
    std::copy_n(bytes + alen, r.count, r.data);
    r.checksum = bytes[cc - 1];
    r.checksumError = static_cast<std::uint8_t>(~sum) != r.checksum;
    r.valid = !r.checksumError;
}

std::string buildSRecord(std::uint8_t type, std::uint32_t address, const std::uint8_t* data, std::uint32_t n)
{
    const std::uint32_t alen = kAddressLength[type];
    const std::uint32_t cc = alen + n + 1;
    std::string out = "S";
    out += static_cast<char>('0' + type);
    out.reserve(2 * cc + 6);
    appendHex8(out, cc);
    unsigned sum = cc;
    for (std::uint32_t i = alen; i-- > 0;) {
        const unsigned b = (address >> (8 * i)) & 0xFF;
        appendHex8(out, b);
        sum += b;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        appendHex8(out, data[i]);
        sum += data[i];
    }
    appendHex8(out, ~sum & 0xFF);
    out += "\r\n";
    return out;
}

int MotorolaSFormat::read(std::istream& in, RecordImage& image) const
{
    bool started = false; // lines before the first S record that are not S records are ignored
    std::string line;
    RecordT r;
    for (;;) {
        const int last = readTextLine(line, kRecordTextLimit, in);
        if (lineCut(last) && started) {
            logError(kErrRecordLength);
            return 0;
        }
        if (isRecordLine(line)) {
            parseSRecord(r, line.substr(1));
            if (!r.valid) {
                reportRecordError(r);
                return 0;
            }
            started = true;
            // Types 0, 4, 5 and 6 are checked like the others but lay nothing; 7, 8 and 9 end the
            // load, so later lines stay unread.
            if (r.type >= 1 && r.type <= 3)
                image.lay(r.address, r.data, r.count);
            else if (r.type >= 7)
                return 1;
            image.recordDone(in);
        }
        if (last == -1)
            break;
    }
    // A missing end record is accepted; a file without a single S record is not.
    if (!started)
        logError(kErrWrongFileFormat);
    return started ? 1 : 0;
}

int MotorolaSFormat::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    const std::uint64_t end = static_cast<std::uint64_t>(address) + count;
    // 64 bytes from FFF0 end at 10030 hex, so both records are S2, although the first starts below
    // 10000.
    const std::uint8_t type = end < 0x10000 ? 1 : end < 0x1000000 ? 2 : 3;
    if (!forEachRecord(out, buffer, address, count, recordSize(), 0,
                       [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                           out << buildSRecord(type, a, data, n);
                           return true;
                       }))
        return 0;
    static const char* const kEnd[] = {"S9030000FC\r\n", "S804000000FB\r\n", "S70500000000FA\r\n"};
    // S1 pairs with S9, S2 with S8 and S3 with S7.
    out << kEnd[type - 1];
    return out ? 1 : 0;
}

} // namespace buffers
