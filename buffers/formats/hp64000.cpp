#include "buffers/formats/hp64000.h"

#include "buffers/formats/record_image.h"
#include "services/operator_services.h"

#include <cstring>
#include <string>

namespace buffers {

namespace {

constexpr std::uint16_t kMaxLengthWord = 0x100;

void putBE16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}

void putBE32(std::uint8_t* p, std::uint32_t v)
{
    putBE16(p, v & 0xFFFF);
    putBE16(p + 2, v >> 16);
}

// Reads exactly n bytes; false when the stream ends first.
bool readExactly(std::istream& in, std::uint8_t* p, std::size_t n)
{
    return static_cast<std::size_t>(in.rdbuf()->sgetn(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n))) == n;
}

} // namespace

std::uint16_t readBE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::uint32_t readBE32(const std::uint8_t* p) { return readBE16(p) | static_cast<std::uint32_t>(readBE16(p + 2)) << 16; }

std::array<std::uint8_t, kAbsHeaderSize> buildAbsHeader(std::uint32_t transferAddress)
{
    std::array<std::uint8_t, kAbsHeaderSize> h{};
    std::memcpy(h.data(), "Dravnel-48 1994/95", 18);
    h[19] = 7;
    putBE16(&h[20], 8);
    putBE16(&h[22], 8);
    putBE32(&h[24], transferAddress);
    return h;
}

std::vector<std::uint8_t> buildAbsRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n)
{
    std::vector<std::uint8_t> r(8 + n);
    putBE16(&r[0], n + 5);
    putBE16(&r[2], n);
    putBE32(&r[4], address);
    std::copy_n(data, n, r.begin() + 8);
    return r;
}

bool isAbsFile(std::istream& in)
{
    std::uint8_t head[kAbsHeaderSize + 2];
    return readExactly(in, head, sizeof head) && head[18] == 0 && head[19] == 7 &&
           readBE16(head + kAbsHeaderSize) < kMaxLengthWord;
}

int Hp64000Format::read(std::istream& in, RecordImage& image) const
{
    std::uint8_t h[kAbsHeaderSize];
    if (!readExactly(in, h, sizeof h)) {
        logError(kErrUnexpectedEnd);
        return 0;
    }
    if (h[18] != 0 || h[19] != 7) {
        logError(kErrUnexpectedCode);
        return 0;
    }
    std::string creator;
    for (int i = 0; i < 18 && h[i]; ++i)
        creator += static_cast<char>(h[i]);
    logPrintf(LogKind::Detail, "%s", creator.c_str());
    logPrintf(LogKind::Detail, "Data bus width   : %d", readBE16(&h[20]));
    logPrintf(LogKind::Detail, "Data width base  : %d", readBE16(&h[22]));
    logPrintf(LogKind::Detail, "Transfer address : %lxh", static_cast<unsigned long>(readBE32(&h[24])));
    std::uint8_t record[kMaxLengthWord + 1];
    for (;;) {
        std::uint8_t word[2];
        if (!readExactly(in, word, 2))
            return 1;
        const std::uint16_t length = readBE16(word);
        if (length > kMaxLengthWord) {
            logError(kErrRecordLength);
            return 0;
        }
        if (!readExactly(in, record, length + 1u)) {
            logError(kErrUnexpectedEnd);
            return 0;
        }
        const std::uint16_t n = length >= 2 ? readBE16(record) : 0xFFFF;
        if (length < 5 || n > length - 5) {
            logError(kErrRecordLength);
            return 0;
        }
        image.lay(readBE32(record + 2), record + 6, n);
        image.recordDone(in);
    }
}

int Hp64000Format::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    const auto header = buildAbsHeader(address);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    return forEachRecord(out, buffer, address, count, recordSize(), 0,
                         [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                             const auto r = buildAbsRecord(a, data, n);
                             out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
                             return true;
                         })
               ? 1
               : 0;
}

} // namespace buffers
