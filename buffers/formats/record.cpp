/*
 * Checks and decodes record texts for the format parsers, cuts a stream into such texts, and logs
 * why one failed. A wrong length is marked in the RecordT; a wrong digit sets no flag, and
 * reportRecordError takes the absence of flags as an unexpected code.
 */
#include "buffers/formats/record.h"

#include "buffers/file_utils.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

namespace buffers {

bool decodeHex(const char* text, std::size_t n, std::uint8_t* out)
{
    for (std::size_t i = 0; i < n; ++i) {
        const int b = hexByte(text);
        if (b < 0)
            return false;
        out[i] = static_cast<std::uint8_t>(b);
    }
    return true;
}

bool readCountByte(RecordT& r, std::string_view text, std::uint8_t& cc)
{
    if (text.size() < 2) {
        r.lengthError = true;
        return false;
    }
    return decodeHex(text.data(), 1, &cc);
}

bool decodeCountedBytes(RecordT& r, std::string_view text, std::uint8_t cc, std::uint8_t* bytes)
{
    // bytes must have room for cc + 5: with 16 data bytes the text is 42 digits, decoded into 21
    // bytes.
    if (text.size() != 2u * cc + 10) {
        r.lengthError = true;
        return false;
    }
    if (!decodeHex(text.data(), cc + 5u, bytes))
        return false;
    r.count = cc;
    r.address = static_cast<std::uint32_t>(bytes[1] << 8 | bytes[2]);
    return true;
}

void logError(ErrorSlot slot) { logPrintf(LogKind::Error, "%s", errorMessages[slot]); }

void reportRecordError(const RecordT& r)
{
    if (r.lengthError)
        logError(kErrRecordLength);
    else if (r.checksumError)
        logError(kErrRecordChecksum);
    else
        logError(kErrUnexpectedCode);
}

// Works on the stream buffer, so meeting the end sets no flag on the stream and tellg can still
// answer afterwards.
MarkStop readUntilMark(std::istream& in, char mark, std::size_t limit, std::string& text)
{
    text.clear();
    std::streambuf* buf = in.rdbuf();
    // The limit is tested first, so a text of exactly limit characters gives Limit even if the
    // mark follows.
    while (text.size() < limit) {
        const int c = buf->sgetc();
        if (c == std::char_traits<char>::eof()) {
            return MarkStop::End;
        }
        if (c == static_cast<unsigned char>(mark))
            return MarkStop::Mark;
        text += static_cast<char>(buf->sbumpc());
    }
    return MarkStop::Limit;
}

} // namespace buffers
