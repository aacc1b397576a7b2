/*
 * Encodes values low byte first into bytes_, the counterpart of ipstream. writeObject numbers each
 * object in written_ as its record starts, then calls the object's write, which may call
 * writeObject again for nested ones.
 */
#include "framework/streams/opstream.h"

#include "framework/streams/encoding.h"

#include <algorithm>

namespace framework {

void opstream::writeU16(std::uint16_t v)
{
    writeU8(static_cast<std::uint8_t>(v));
    writeU8(static_cast<std::uint8_t>(v >> 8));
}

void opstream::writeU32(std::uint32_t v)
{
    writeU16(static_cast<std::uint16_t>(v));
    writeU16(static_cast<std::uint16_t>(v >> 16));
}

void opstream::writeString(std::string_view s, std::size_t maxChars)
{
    // Length byte 255 is the absent mark, so 254 holds even when maxChars is larger.
    const std::size_t limit = std::min(maxChars, kMaxStreamString);
    if (s.size() > limit) {
        fail("\"" + std::string(s.substr(0, 40)) + (s.size() > 40 ? "...\"" : "\"") + " has " +
             std::to_string(s.size()) + " characters, more than " + std::to_string(limit));
        return;
    }
    writeU8(static_cast<std::uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void opstream::writeAbsentString() { writeU8(kAbsentString); }

void opstream::writeObject(const TStreamable* obj)
{
    if (!obj) {
        writeU8(kPtrNull);
        return;
    }
    // Objects are told apart by address. ipstream takes the back-reference written here in
    // readReference but refuses it in readObject.
    if (auto it = written_.find(obj); it != written_.end()) {
        writeU8(kPtrIndexed);
        writeU16(it->second);
        return;
    }
    // Numbers are u16: the 65536th object gets 65535 and the next is refused.
    if (written_.size() > 0xFFFF) {
        fail("more than 65536 objects in one stream");
        return;
    }
    // Entered before write, so a reference from inside the object's own record finds it instead of
    // recursing without end.
    written_.emplace(obj, static_cast<std::uint16_t>(written_.size()));
    writeU8(kPtrObject);
    writeU8(kRecordBegin);
    writeString(obj->streamableName());
    obj->write(*this);
    writeU8(kRecordEnd);
}

void opstream::fail(std::string text)
{
    // ok() tests for an empty text, so an empty reason is given words.
    if (error_.empty())
        error_ = text.empty() ? "write failed" : std::move(text);
}

} // namespace framework
