#pragma once
// Input object stream over a byte range. Every read is bounded by the range's end. The
// first error sticks with its text and byte offset; later reads yield zero, an absent
// string or null, so a class's read needs no checks of its own between fields.
#include "framework/streams/streamable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Told of every field as it is read; lets a dump show any class without code of its own.
class StreamObserver {
public:
    virtual ~StreamObserver() = default;
    virtual void number(const char* type, std::size_t offset, std::int64_t value) = 0;
    virtual void string(std::size_t offset, const std::optional<std::string>& value) = 0;
    virtual void bytes(std::size_t offset, std::span<const std::uint8_t> value) = 0;
    virtual void reference(std::size_t offset, std::optional<std::uint16_t> index) = 0;
    virtual void beginObject(std::size_t offset, std::string_view className) = 0;
    virtual void endObject() = 0;
};

class ipstream {
public:
    // `base` is the offset of data[0] in the file, so errors name file offsets.
    explicit ipstream(std::span<const std::uint8_t> data, std::size_t base = 0);

    std::uint8_t readU8();
    std::int8_t readI8();
    std::uint16_t readU16();
    std::int16_t readI16();
    std::uint32_t readU32();
    std::int32_t readI32();
    // Absent (0xFF) is nullopt. A string over maxChars consumes its bytes and fails.
    std::optional<std::string> readString(std::size_t maxChars = 254);
    std::vector<std::uint8_t> readBytes(std::size_t n);

    // An owned object: null or a new object record. A back-reference is refused here,
    // since its object already has an owner.
    std::unique_ptr<TStreamable> readObject();
    // A non-owning pointer: null or a back-reference to an object read before.
    TStreamable* readReference();

    void fail(std::string text);                       // at the current offset
    void failAt(std::size_t offset, std::string text); // offset within this stream's file
    bool ok() const { return !failed_; }
    const std::string& errorText() const { return errorText_; }
    std::size_t errorOffset() const { return errorOffset_; }
    // "offset N: text", or empty when no error.
    std::string error() const;

    std::size_t offset() const { return base_ + pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    void setObserver(StreamObserver* observer) { observer_ = observer; }

private:
    const std::uint8_t* take(std::size_t n);
    std::uint64_t readRaw(std::size_t n);
    template <class T>
    T readNumber(const char* label);
    std::unique_ptr<TStreamable> readRecord(std::size_t start);

    std::span<const std::uint8_t> data_;
    std::size_t base_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string errorText_;
    std::size_t errorOffset_ = 0;
    int depth_ = 0;
    std::vector<TStreamable*> objects_;
    StreamObserver* observer_ = nullptr;
};

} // namespace framework
