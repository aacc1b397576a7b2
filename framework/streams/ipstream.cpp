/*
 * Decodes little-endian numbers, length-prefixed strings and object records from a byte range.
 * Every read goes through take, which alone moves pos_ and checks the end. readObject hands a new
 * record to readRecord, which builds the object by its class name and calls its read, and that may
 * come back to readObject for nested objects. objects_ numbers the objects in the order their
 * records begin, which is what readReference looks up.
 */
#include "framework/streams/ipstream.h"

#include "framework/streams/encoding.h"
#include "framework/streams/quoted_text.h"
#include "framework/streams/registry.h"

#include <algorithm>

namespace framework {

ipstream::ipstream(std::span<const std::uint8_t> data, std::size_t base) : data_(data), base_(base) {}

const std::uint8_t* ipstream::take(std::size_t n)
{
    if (failed_)
        return nullptr;
    // Compared with what is left instead of adding n to pos_, which could wrap for a huge n.
    if (n > remaining()) {
        fail("unexpected end of data (" + std::to_string(n) + " bytes wanted, " +
             std::to_string(remaining()) + " left)");
        return nullptr;
    }
    const std::uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
}

std::uint64_t ipstream::readRaw(std::size_t n)
{
    const std::uint8_t* p = take(n);
    std::uint64_t v = 0;
    // Low byte first: 34 12 gives 0x1234. After a failed take p is null, the loop does not run and
    // the result is 0.
    for (std::size_t i = 0; p && i < n; ++i)
        v |= std::uint64_t{p[i]} << (8 * i);
    return v;
}

template <class T>
T ipstream::readNumber(const char* label)
{
    const std::size_t at = offset();
    // The cast to T brings back the sign: FF FF is 65535 as u16 and -1 as i16.
    const auto v = static_cast<T>(readRaw(sizeof(T)));
    if (observer_ && !failed_)
        observer_->number(label, at, v);
    return v;
}

std::uint8_t ipstream::readU8() { return readNumber<std::uint8_t>("u8"); }
std::int8_t ipstream::readI8() { return readNumber<std::int8_t>("i8"); }
std::uint16_t ipstream::readU16() { return readNumber<std::uint16_t>("u16"); }
std::int16_t ipstream::readI16() { return readNumber<std::int16_t>("i16"); }
std::uint32_t ipstream::readU32() { return readNumber<std::uint32_t>("u32"); }
std::int32_t ipstream::readI32() { return readNumber<std::int32_t>("i32"); }

std::optional<std::string> ipstream::readString(std::size_t maxChars)
{
    const std::size_t at = offset();
    const auto len = static_cast<std::uint8_t>(readRaw(1));
    if (failed_)
        return std::nullopt;
    // The absent mark occupies length 255, so a present string has 0 to 254 characters, and an
    // empty one is not the same as an absent one.
    if (len == kAbsentString) {
        if (observer_)
            observer_->string(at, std::nullopt);
        return std::nullopt;
    }
    const std::uint8_t* p = take(len);
    if (!p)
        return std::nullopt;
    if (len > maxChars) {
        failAt(at, "string of " + std::to_string(len) + " characters, more than " +
                       std::to_string(maxChars));
        return std::nullopt;
    }
    std::string s(reinterpret_cast<const char*>(p), len);
    if (observer_)
        observer_->string(at, s);
    return s;
}

std::vector<std::uint8_t> ipstream::readBytes(std::size_t n)
{
    const std::size_t at = offset();
    const std::uint8_t* p = take(n);
    if (!p)
        return {};
    std::vector<std::uint8_t> b(p, p + n);
    if (observer_)
        observer_->bytes(at, b);
    return b;
}

std::unique_ptr<TStreamable> ipstream::readObject()
{
    const std::size_t at = offset();
    const auto kind = static_cast<std::uint8_t>(readRaw(1));
    if (failed_)
        return nullptr;
    switch (kind) {
    case kPtrNull:
        if (observer_)
            observer_->reference(at, std::nullopt);
        return nullptr;
    case kPtrObject:
        return readRecord(at);
    case kPtrIndexed: {
        // The number is read only to word the error; both cases below fail.
        const auto index = static_cast<std::uint16_t>(readRaw(2));
        if (failed_)
            return nullptr;
        if (index >= objects_.size())
            failAt(at, "back-reference to unassigned object " + std::to_string(index));
        else
            failAt(at, "back-reference to object " + std::to_string(index) +
                           " where an object of its own is expected");
        return nullptr;
    }
    default:
        failAt(at, "bad object pointer kind " + std::to_string(kind));
        return nullptr;
    }
}

TStreamable* ipstream::readReference()
{
    const std::size_t at = offset();
    const auto kind = static_cast<std::uint8_t>(readRaw(1));
    if (failed_)
        return nullptr;
    if (kind == kPtrNull) {
        if (observer_)
            observer_->reference(at, std::nullopt);
        return nullptr;
    }
    if (kind != kPtrIndexed) {
        failAt(at, "object pointer kind " + std::to_string(kind) + " where a back-reference is expected");
        return nullptr;
    }
    const auto index = static_cast<std::uint16_t>(readRaw(2));
    if (failed_)
        return nullptr;
    // A back-reference can only name an object whose record has already begun, so the number must
    // be below the count so far.
    if (index >= objects_.size() || !objects_[index]) {
        failAt(at, "back-reference to unassigned object " + std::to_string(index));
        return nullptr;
    }
    if (observer_)
        observer_->reference(at, index);
    return objects_[index];
}

std::unique_ptr<TStreamable> ipstream::readRecord(std::size_t start)
{
    // depth_ counts the object reads in progress: 64 nested objects pass and the 65th is refused,
    // which bounds the recursion whatever the data says.
    if (depth_ >= kMaxObjectNesting) {
        failAt(start, "objects nested deeper than " + std::to_string(kMaxObjectNesting));
        return nullptr;
    }
    const auto mark = static_cast<std::uint8_t>(readRaw(1));
    if (failed_)
        return nullptr;
    if (mark != kRecordBegin) {
        failAt(start + 1, "object record does not start with '['");
        return nullptr;
    }
    // The class name is read without telling the observer: it is shown by beginObject.
    StreamObserver* observer = observer_;
    observer_ = nullptr;
    const std::size_t nameAt = offset();
    const auto name = readString();
    observer_ = observer;
    if (failed_)
        return nullptr;
    if (!name) {
        failAt(nameAt, "object record without a class name");
        return nullptr;
    }
    const StreamableBuilder build = streamRegistry().find(*name);
    if (!build) {
        failAt(nameAt, "unknown class " + quotedText(*name));
        return nullptr;
    }
    std::unique_ptr<TStreamable> obj = build();
    const std::size_t number = objects_.size();
    // Numbered before its fields are read, as opstream::writeObject does, so that nested objects
    // can refer back to it and the numbers agree on both sides.
    objects_.push_back(obj.get());
    if (observer_)
        observer_->beginObject(start, *name);
    ++depth_;
    obj->read(*this);
    --depth_;
    const std::size_t endAt = offset();
    // Finding the end mark here shows that the class's read stopped where the record does.
    const auto end = static_cast<std::uint8_t>(readRaw(1));
    if (!failed_ && end != kRecordEnd)
        failAt(endAt, "missing end mark ']' of class \"" + *name + "\"");
    if (failed_) {
        // obj is deleted on return, so its entry must not keep the pointer. The slot itself stays,
        // as numbers are positions in objects_.
        objects_[number] = nullptr;
        return nullptr;
    }
    // A record that fails after beginObject gets no endObject, so an observer cannot count on
    // pairs.
    if (observer_)
        observer_->endObject();
    return obj;
}

void ipstream::fail(std::string text) { failAt(offset(), std::move(text)); }

void ipstream::failAt(std::size_t at, std::string text)
{
    // The first error is the one nearest the cause; enclosing reads may report more while they
    // unwind.
    if (failed_)
        return;
    failed_ = true;
    errorText_ = std::move(text);
    errorOffset_ = at;
}

std::string ipstream::error() const
{
    if (!failed_)
        return {};
    return "offset " + std::to_string(errorOffset_) + ": " + errorText_;
}

} // namespace framework
