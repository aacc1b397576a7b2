#pragma once
// HP64000 ABS: a 28-byte header and binary records, big-endian fields.
#include "buffers/formats/record_format.h"

#include <array>
#include <vector>

namespace buffers {

inline constexpr std::size_t kAbsHeaderSize = 28;

std::uint16_t readBE16(const std::uint8_t* p);
// Two readBE16 values, the first the low half.
std::uint32_t readBE32(const std::uint8_t* p);
// The header with the transfer address, and one record: length word, count, address, data.
std::array<std::uint8_t, kAbsHeaderSize> buildAbsHeader(std::uint32_t transferAddress);
std::vector<std::uint8_t> buildAbsRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n);
// Detection: the stream, at a file's start, holds an ABS header and a first length word
// below 0x100.
bool isAbsFile(std::istream& in);

class Hp64000Format final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert HP6400ABS file ..."; }
    const char* writerTitle() const override { return "Write buffer to a HP6400ABS file..."; }
    std::uint32_t recordSize() const override { return 250; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
