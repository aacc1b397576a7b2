#pragma once
// Motorola S records: "S" t CC address data SS, S1/S2/S3 by address length.
#include "buffers/formats/record_format.h"

#include <string>

namespace buffers {

// Parses the text after the 'S'.
void parseSRecord(RecordT& r, std::string_view text);
// "S" + type + record + CR LF.
std::string buildSRecord(std::uint8_t type, std::uint32_t address, const std::uint8_t* data, std::uint32_t n);

class MotorolaSFormat final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert Motorola S file ..."; }
    const char* writerTitle() const override { return "Write buffer to a Motorola_S file..."; }
    std::uint32_t recordSize() const override { return 32; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
