#include "buffers/formats/intel_hex.h"

#include "buffers/file_utils.h"
#include "buffers/formats/record_image.h"
#include "services/operator_services.h"

namespace buffers {

namespace {
constexpr std::uint8_t kData = 0, kEnd = 1, kSegment = 2, kLinear = 4;
constexpr std::uint64_t kSegmentSize = 0x10000;
constexpr std::uint64_t kSegmentReach = 0x100000; // what type-02 records can address
} // namespace

std::uint8_t intelChecksum(const std::uint8_t* bytes, std::size_t n)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(-sum);
}

void parseIntelRecord(RecordT& r, std::string_view text)
{
    r = RecordT{};
    std::uint8_t cc = 0;
    std::uint8_t bytes[255 + 5];
    if (!readCountByte(r, text, cc) || !decodeCountedBytes(r, text, cc, bytes))
        return;
    r.type = bytes[3];
    std::copy_n(bytes + 4, cc, r.data);
    r.checksum = bytes[cc + 4];
    r.checksumError = intelChecksum(bytes, cc + 4u) != r.checksum;
    r.lengthError = (r.type == kSegment || r.type == kLinear) && cc < 2;
    r.valid = !r.checksumError && !r.lengthError;
}

std::string buildIntelRecord(std::uint8_t type, std::uint32_t address, const std::uint8_t* data, std::uint32_t n)
{
    std::uint8_t head[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(address >> 8),
                            static_cast<std::uint8_t>(address), type};
    unsigned sum = head[0] + head[1] + head[2] + head[3];
    std::string out = ":";
    out.reserve(2 * n + 13);
    for (std::uint8_t b : head)
        appendHex8(out, b);
    for (std::uint32_t i = 0; i < n; ++i) {
        appendHex8(out, data[i]);
        sum += data[i];
    }
    appendHex8(out, static_cast<std::uint8_t>(-sum));
    out += "\r\n";
    return out;
}

int IntelHexFormat::read(std::istream& in, RecordImage& image) const
{
    std::streambuf* buf = in.rdbuf();
    while (buf->sgetc() != std::char_traits<char>::eof() && buf->sgetc() != ':')
        buf->sbumpc();
    std::uint64_t segment = 0, linear = 0;
    std::string line;
    RecordT r;
    for (;;) {
        const int last = readTextLine(line, kRecordTextLimit, in);
        if (lineCut(last)) {
            logError(kErrRecordLength);
            return 0;
        }
        if (!line.empty() && line[0] != ':') {
            logPrintf(LogKind::Detail, "%s", line.c_str());
        } else if (!line.empty()) {
            parseIntelRecord(r, line.substr(1));
            if (!r.valid) {
                reportRecordError(r);
                return 0;
            }
            switch (r.type) {
            case kData: image.lay(linear + segment + r.address, r.data, r.count); break;
            case kEnd: return 1;
            case kSegment: segment = static_cast<std::uint64_t>(r.data[0] << 8 | r.data[1]) << 4; break;
            case kLinear: linear = static_cast<std::uint64_t>(r.data[0] << 8 | r.data[1]) << 16; break;
            default: logPrintf(LogKind::Error, " record = %d", r.type); break;
            }
            image.recordDone(in);
        }
        if (last == -1)
            return 1;
    }
}

// Below 1 MB each segment gets a type-02 record; a range reaching 1 MB takes type-04
// records, which address the whole 4 GB.
int IntelHexFormat::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    const bool linear = static_cast<std::uint64_t>(address) + count > kSegmentReach;
    std::uint64_t segment = ~0ull;
    const bool ok = forEachRecord(out, buffer, address, count, recordSize(), kSegmentSize,
                                  [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                                      if (a / kSegmentSize != segment) {
                                          segment = a / kSegmentSize;
                                          const std::uint32_t value = linear ? a >> 16 : (a >> 4) & 0xF000;
                                          const std::uint8_t v[2] = {static_cast<std::uint8_t>(value >> 8),
                                                                     static_cast<std::uint8_t>(value)};
                                          out << buildIntelRecord(linear ? kLinear : kSegment, 0, v, 2);
                                      }
                                      out << buildIntelRecord(kData, a & 0xFFFF, data, n);
                                      return true;
                                  });
    if (!ok)
        return 0;
    out << ":00000001FF";
    return out ? 1 : 0;
}

} // namespace buffers
