#pragma once
// What the record parsers share: the state of one parsed record and the reading helpers.
#include "services/message_tables.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace buffers {

struct RecordT {
    bool valid = false;
    bool lengthError = false;
    bool checksumError = false;
    std::uint32_t count = 0;
    std::uint8_t type = 0;
    std::uint32_t address = 0;
    std::uint8_t data[255] = {};
    std::uint32_t checksum = 0;
};

// Parses the text of one record after its mark.
using RecordParser = void (*)(RecordT& r, std::string_view text);

// Raw characters a text reader takes at once for one record; a longer one is a length error.
inline constexpr std::size_t kRecordTextLimit = 4096;

// Decodes n bytes from 2n hex digits; false at the first character that is not a digit.
bool decodeHex(const char* text, std::size_t n, std::uint8_t* out);

// The count byte CC at the start of a text; false without one (a length error when the
// text is too short for it).
bool readCountByte(RecordT& r, std::string_view text, std::uint8_t& cc);
// The Intel and MOS layout: CC and four more bytes around the data, 2 x CC + 10 digits
// in all; false with the record's flags set otherwise.
bool decodeCountedBytes(RecordT& r, std::string_view text, std::uint8_t cc, std::uint8_t* bytes);

// Logs the error of a record that did not parse: length, checksum, or an unexpected code.
void reportRecordError(const RecordT& r);
// Logs one of the error texts in the error colour.
void logError(ErrorSlot slot);

enum class MarkStop { Mark, End, Limit };
// Reads the text up to the next mark (not taken) or the end of the stream, at most limit
// characters.
MarkStop readUntilMark(std::istream& in, char mark, std::size_t limit, std::string& text);
// A line cut by its limit ended on neither a line end nor the end of the stream.
inline bool lineCut(int last) { return last != '\r' && last != '\n' && last != -1; }

// 2 upper-case hex digits of a byte, and 4 of a 16-bit value, appended.
inline void appendHex8(std::string& out, std::uint32_t v)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    const char digits[2] = {kHex[(v >> 4) & 0xF], kHex[v & 0xF]};
    out.append(digits, 2);
}
inline void appendHex16(std::string& out, std::uint32_t v)
{
    appendHex8(out, (v >> 8) & 0xFF);
    appendHex8(out, v & 0xFF);
}

} // namespace buffers
