#pragma once
// Output object stream into a byte buffer. The first failure (a string or name over its
// limit) sticks; the bytes are then not to be used.
#include "framework/streams/streamable.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class opstream {
public:
    void writeU8(std::uint8_t v) { bytes_.push_back(v); }
    void writeI8(std::int8_t v) { writeU8(static_cast<std::uint8_t>(v)); }
    void writeU16(std::uint16_t v);
    void writeI16(std::int16_t v) { writeU16(static_cast<std::uint16_t>(v)); }
    void writeU32(std::uint32_t v);
    void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
    void writeBytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    // Refuses (fails the stream) a string over maxChars, itself at most 254.
    void writeString(std::string_view s, std::size_t maxChars = 254);
    void writeAbsentString();

    // Null, a back-reference to an object already written, or the object's record.
    void writeObject(const TStreamable* obj);

    void fail(std::string text);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::map<const TStreamable*, std::uint16_t> written_;
    std::string error_;
};

} // namespace framework
