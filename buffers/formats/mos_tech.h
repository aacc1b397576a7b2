#pragma once
// MOS Technology: ";" CC AAAA data SSSS, ended by a record of count 0 holding the record count.
#include "buffers/formats/record_format.h"

#include <string>

namespace buffers {

std::uint16_t mosChecksum(const std::uint8_t* bytes, std::size_t n);
// Parses the text after the ';' mark.
void parseMosRecord(RecordT& r, std::string_view text);
// ";" + record + CR LF; for the end record the address field holds the record count.
std::string buildMosRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n);

class MosTechFormat final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert MOS Technology Hex file ..."; }
    const char* writerTitle() const override { return "Write buffer to a MOS Technology hex file..."; }
    std::uint32_t recordSize() const override { return 32; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
