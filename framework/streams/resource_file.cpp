/*
 * Keeps a file of keyed objects in memory and writes it back whole. The layout is signature,
 * length, index position, the objects' bytes and an index of position, size and key. open and
 * fromBytes check the index and copy each object's bytes into objects_; get and put convert
 * between those bytes and live objects; commit lays everything out afresh through image. Bytes are
 * decoded only in get, so a resource of an unregistered class passes through open and commit
 * unchanged. imageSize_ follows every change so that putRaw can refuse a file that would grow too
 * large.
 */
#include "framework/streams/resource_file.h"

#include "framework/streams/collection.h"
#include "framework/streams/encoding.h"
#include "framework/streams/file_bytes.h"
#include "framework/streams/opstream.h"
#include "framework/streams/quoted_text.h"
#include "platform/replace_file.h"

#include <algorithm>

namespace framework {

namespace {

constexpr std::uint8_t kSignature[4] = {'F', 'B', 'P', 'R'};
constexpr std::int32_t kIndexDelta = 8;
constexpr std::size_t kMinIndexItem = 9;   // i32 position, i32 size, key length byte
// The index around its items: pointer, mark, class name, count, limit, delta, duplicates, mark.
constexpr std::size_t kIndexFrame = 3 + std::string_view(TResourceFile::kIndexClass).size() + 12 + 4 + 1;

// Low byte first: 2C 01 00 00 gives 300. The top byte is widened to unsigned before its shift,
// since as an int it could reach the sign bit. The caller makes sure that four bytes are there.
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Reads the index at [indexPos, end) and checks every entry against the file's extent.
bool readIndex(std::span<const std::uint8_t> file, std::size_t indexPos, std::size_t end,
               std::vector<TResourceFile::Entry>& entries, std::string& error)
{
    // With indexPos as the base, the stream's errors name file offsets.
    ipstream is(file.subspan(indexPos, end - indexPos), indexPos);
    const std::uint8_t kind = is.readU8();
    const std::uint8_t mark = is.readU8();
    const auto name = is.readString();
    if (is.ok() && (kind != kPtrObject || mark != kRecordBegin || name != TResourceFile::kIndexClass))
        is.failAt(indexPos, std::string("no ") + TResourceFile::kIndexClass + " at the index position");
    const auto header = is.ok() ? readCollectionHeader(is, kMinIndexItem) : std::nullopt;
    const std::int32_t n = header ? header->count : 0;
    for (std::int32_t i = 0; is.ok() && i < n; ++i) {
        const std::size_t at = is.offset();
        const std::int32_t pos = is.readI32();
        const std::int32_t size = is.readI32();
        const auto key = is.readString();
        if (!is.ok())
            break;
        if (!key) {
            is.failAt(at, "index entry without a key");
            break;
        }
        entries.push_back({*key, static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(size)});
        // Positions and sizes are read signed, so values of 2 GB and up turn negative and fail
        // here. The entry is already in the list by now, but a false result makes fromBytes drop
        // the whole list.
        if (pos < static_cast<std::int32_t>(TResourceFile::kHeaderSize) || size < 0 ||
            static_cast<std::size_t>(pos) + static_cast<std::size_t>(size) > end)
            is.failAt(at, "entry " + quotedText(*key) + " lies outside the file");
    }
    // Read only to reach the end mark; the value is not used.
    is.readI32();   // duplicates
    const std::size_t endAt = is.offset();
    if (is.readU8() != kRecordEnd && is.ok())
        is.failAt(endAt, "missing end mark ']' of the index");
    if (!is.ok()) {
        error = "index: " + is.error();
        return false;
    }
    const std::size_t indexEnd = is.offset();
    // Possible only now that the index's end is known. With the index starting at 100, an entry of
    // 20 bytes at 80 just touches it and passes, one of 21 overlaps. Both numbers are below 2^31
    // by now, so their u32 sum cannot wrap.
    for (const auto& e : entries)
        if (e.position < indexEnd && e.position + e.size > indexPos) {
            error = "entry " + quotedText(e.key) + " at offset " + std::to_string(e.position) +
                    " overlaps the index";
            return false;
        }
    return true;
}

} // namespace

TResourceFile::TResourceFile(std::string path) : path_(std::move(path)), imageSize_(kHeaderSize + kIndexFrame) {}

std::uint64_t TResourceFile::entrySize(std::string_view key, const std::vector<std::uint8_t>& bytes)
{
    // What one resource adds to the image: its bytes, and an index entry of 9 bytes plus the key.
    // 100 bytes under "MAIN" count 113.
    return bytes.size() + kMinIndexItem + key.size();
}

std::unique_ptr<TResourceFile> TResourceFile::open(const std::string& path, std::string& error)
{
    auto bytes = readFileBytes(path, error);
    if (!bytes)
        return nullptr;
    auto file = fromBytes(std::move(*bytes), error, path);
    // readFileBytes names the path in its own errors; those from fromBytes get it here.
    if (!file)
        error = path + ": " + error;
    return file;
}

std::unique_ptr<TResourceFile> TResourceFile::fromBytes(std::vector<std::uint8_t> bytes, std::string& error,
                                                        std::string path)
{
    if (bytes.size() < kHeaderSize || !std::equal(kSignature, kSignature + 4, bytes.begin())) {
        error = "not a resource file (no \"FBPR\" header at offset 0)";
        return nullptr;
    }
    // The length counts from offset 8, just after itself: a 500-byte file stores 492. The sum is
    // made in 64 bits, as 8 plus a u32 can pass 2^32. Bytes beyond end are ignored.
    const std::uint64_t end = std::uint64_t{8} + u32At(bytes, 4);
    if (end > bytes.size()) {
        error = "length at offset 4 runs past the end of the file";
        return nullptr;
    }
    const std::uint32_t indexPos = u32At(bytes, 8);
    if (indexPos < kHeaderSize || indexPos >= end) {
        error = "index position at offset 8 lies outside the file";
        return nullptr;
    }
    std::vector<Entry> entries;
    if (!readIndex(bytes, indexPos, static_cast<std::size_t>(end), entries, error))
        return nullptr;

    auto file = std::make_unique<TResourceFile>(std::move(path));
    for (const auto& e : entries) {
        const auto first = bytes.begin() + e.position;
        // Copies the range; the position is kept so that get can name file offsets in its errors.
        auto [it, added] = file->objects_.try_emplace(e.key, Stored{{first, first + e.size}, e.position});
        if (!added) {
            error = "duplicate key " + quotedText(e.key) + " in the index";
            return nullptr;
        }
        file->imageSize_ += entrySize(e.key, it->second.bytes);
    }
    // Moved after the loop, which still reads it. put and remove leave opened_ alone, so it stays
    // the index as found.
    file->opened_ = std::move(entries);
    return file;
}

std::unique_ptr<TStreamable> TResourceFile::get(std::string_view key, std::string* error,
                                                StreamObserver* observer) const
{
    auto it = objects_.find(key);
    if (it == objects_.end()) {
        if (error)
            *error = "no resource " + quotedText(key);
        return nullptr;
    }
    // Each resource is a stream of its own with object numbers from 0, just as put writes it. The
    // position is 0 for one stored since opening, so its errors count from its own first byte.
    ipstream is(it->second.bytes, it->second.position);
    is.setObserver(observer);
    auto obj = is.readObject();
    // A null pointer reads without error but is no resource; failing here gives the caller a
    // reason along with the null.
    if (is.ok() && !obj)
        is.failAt(it->second.position, "null object");
    if (!is.ok()) {
        if (error)
            *error = "resource " + quotedText(key) + ", " + is.error();
        return nullptr;
    }
    return obj;
}

bool TResourceFile::put(const TStreamable& obj, std::string_view key, std::string* error)
{
    opstream os;
    os.writeObject(&obj);
    if (!os.ok()) {
        if (error)
            *error = "resource " + quotedText(key) + ": " + os.error();
        return false;
    }
    return putRaw(key, os.bytes(), error);
}

bool TResourceFile::putRaw(std::string_view key, std::vector<std::uint8_t> bytes, std::string* error)
{
    // image does not look at its stream's state and relies on this limit: writeString would leave
    // a longer key out of the index.
    if (key.size() > kMaxStreamString) {
        if (error)
            *error = "key of " + std::to_string(key.size()) + " characters, more than 254";
        return false;
    }
    const auto old = objects_.find(key);
    // A resource under the same key is replaced, so its share comes off first: 150 bytes in place
    // of 100 take an image of 1000 to 1050. imageSize_ includes the old share, so the subtraction
    // cannot go below zero.
    const std::uint64_t size =
        imageSize_ - (old == objects_.end() ? 0 : entrySize(key, old->second.bytes)) + entrySize(key, bytes);
    if (size > kMaxImageSize) {
        if (error)
            *error = "resource " + quotedText(key) + " would take the file to " + std::to_string(size) +
                     " bytes, past the 2 GB its index positions reach";
        return false;
    }
    imageSize_ = size;
    objects_.insert_or_assign(std::string(key), Stored{std::move(bytes), 0});
    return true;
}

bool TResourceFile::remove(std::string_view key)
{
    const auto it = objects_.find(key);
    if (it == objects_.end())
        return false;
    imageSize_ -= entrySize(key, it->second.bytes);
    objects_.erase(it);
    return true;
}

std::vector<std::string> TResourceFile::keys() const
{
    std::vector<std::string> out;
    for (const auto& [key, stored] : objects_)
        out.push_back(key);
    return out;
}

std::span<const std::uint8_t> TResourceFile::objectBytes(std::string_view key) const
{
    auto it = objects_.find(key);
    // The span looks into the stored vector, so it is valid only until the key is put again or
    // removed. An empty one can mean an unknown key or a resource of no bytes.
    return it == objects_.end() ? std::span<const std::uint8_t>{} : std::span(it->second.bytes);
}

std::vector<std::uint8_t> TResourceFile::image() const
{
    opstream os;
    os.writeBytes(kSignature);
    os.writeU32(0);   // length and index position, filled in below
    os.writeU32(0);
    std::vector<Entry> index;
    for (const auto& [key, stored] : objects_) {
        index.push_back({key, static_cast<std::uint32_t>(os.bytes().size()),
                         static_cast<std::uint32_t>(stored.bytes.size())});
        os.writeBytes(stored.bytes);
    }
    const auto indexPos = static_cast<std::uint32_t>(os.bytes().size());
    // From here on the fields mirror what readIndex expects; a change to them needs the same
    // change there and in kIndexFrame.
    os.writeU8(kPtrObject);
    os.writeU8(kRecordBegin);
    os.writeString(kIndexClass);
    os.writeI32(static_cast<std::int32_t>(index.size()));
    os.writeI32(static_cast<std::int32_t>(index.size()));
    os.writeI32(kIndexDelta);
    for (const auto& e : index) {
        os.writeI32(static_cast<std::int32_t>(e.position));
        os.writeI32(static_cast<std::int32_t>(e.size));
        os.writeString(e.key);
    }
    os.writeI32(0);
    os.writeU8(kRecordEnd);
    std::vector<std::uint8_t> bytes = os.bytes();
    // Both fields go in low byte first, as u32At reads them; the length leaves out the 8 bytes up
    // to its own end.
    const auto length = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(indexPos >> (8 * i));
    }
    return bytes;
}

bool TResourceFile::commit(std::string* error) const
{
    // The image is complete before the file is touched, and the resources in memory stay as they
    // are, so a failed commit can be tried again.
    const std::vector<std::uint8_t> bytes = image();
    std::string why;
    if (platform::replaceFile(path_, std::as_bytes(std::span(bytes)), why))
        return true;
    if (error)
        *error = why;
    return false;
}

} // namespace framework
