#pragma once
// Tektronix hex: "/" AAAA CC HH data SS, with nibble-sum checksums.
#include "buffers/formats/record_format.h"

#include <string>

namespace buffers {

// Parses the text after the '/' mark.
void parseTekRecord(RecordT& r, std::string_view text);
// "/" + record + CR LF; a record of no data is the end record.
std::string buildTekRecord(std::uint32_t address, const std::uint8_t* data, std::uint32_t n);

class TekHexFormat final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert Tekronic Hex file ..."; }
    const char* writerTitle() const override { return "Write buffer to a Tektronic hex file..."; }
    std::uint32_t recordSize() const override { return 32; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
