#pragma once
// Intel HEX: ":" CC AAAA TT data SS.
#include "buffers/formats/record_format.h"

#include <string>

namespace buffers {

std::uint8_t intelChecksum(const std::uint8_t* bytes, std::size_t n);
// Parses the text after the ':' mark.
void parseIntelRecord(RecordT& r, std::string_view text);
// ":" + record + CR LF.
std::string buildIntelRecord(std::uint8_t type, std::uint32_t address, const std::uint8_t* data, std::uint32_t n);

class IntelHexFormat final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert Intel HEX file ..."; }
    const char* writerTitle() const override { return "Write buffer to a Intel HEX file..."; }
    std::uint32_t recordSize() const override { return 32; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
