/*
 * Converts between bytes and lines of plain hex digits that carry no address or checksum. The
 * reader counts bytes from 0 across the lines and uses the count as the address for the image; the
 * writer ignores the address forEachRecord gives it.
 */
#include "buffers/formats/straight_hex.h"

#include "buffers/file_utils.h"
#include "buffers/formats/record_image.h"

#include <vector>

namespace buffers {

int StraightHexFormat::read(std::istream& in, RecordImage& image) const
{
    std::string line;
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
    for (;;) {
        // No length limit, as a line is not a record: the whole file may be one line.
        const int last = readTextLine(line, SIZE_MAX, in);
        // Tested before decoding, so nothing of a bad line is laid; the lines before it stay in
        // the image.
        if (line.size() % 2 != 0) {
            logError(kErrRecordLength);
            return 0;
        }
        bytes.resize(line.size() / 2);
        if (!decodeHex(line.data(), bytes.size(), bytes.data())) {
            logError(kErrUnexpectedCode);
            return 0;
        }
        // With a from-file address of 16, the first 16 bytes of the file are skipped.
        image.lay(position, bytes.data(), bytes.size());
        position += bytes.size();
        image.recordDone(in);
        if (last == -1)
            return 1;
    }
}

int StraightHexFormat::write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    return forEachRecord(out, buffer, address, count, recordSize(), 0,
                         [&](std::uint32_t, const std::uint8_t* data, std::uint32_t n) {
                             line.clear();
                             for (std::uint32_t i = 0; i < n; ++i) {
                                 if (i)
                                     line += ' ';
                                 // The bytes 1F A0 become 1f a0, with a space between them but
                                 // none at the end.
                                 line += kHex[data[i] >> 4];
                                 line += kHex[data[i] & 0xF];
                             }
                             line += "\r\n";
                             out << line;
                             return true;
                         })
               ? 1
               : 0;
}

} // namespace buffers
