#pragma once
// Straight hex: pairs of hex digits, no addresses; the bytes of all lines form one stream.
#include "buffers/formats/record_format.h"

namespace buffers {

class StraightHexFormat final : public RecordFormat {
public:
    const char* readerTitle() const override { return "Convert ASCII HEX file ..."; }
    const char* writerTitle() const override { return "Write buffer to a ASCII HEX file..."; }
    std::uint32_t recordSize() const override { return 16; }
    int read(std::istream& in, RecordImage& image) const override;
    int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const override;
};

} // namespace buffers
