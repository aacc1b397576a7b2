#pragma once
// A resource file: streamed objects stored under string keys. The file is a 12-byte header
// ("FBPR", u32 length of what follows the first 8 bytes, u32 index position), the objects,
// and the index, a sorted collection of (i32 position, i32 size, key) records. Opening
// validates the header and the index; each get reads one object in its own stream.
#include "framework/streams/ipstream.h"
#include "framework/streams/streamable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TResourceFile {
public:
    static constexpr const char* kIndexClass = "TResourceCollection";
    static constexpr std::size_t kHeaderSize = 12;

    struct Entry {
        std::string key;
        std::uint32_t position;   // of the object's pointer byte
        std::uint32_t size;       // every byte of the object
    };

    // An empty file that commit will create at path.
    explicit TResourceFile(std::string path = {});
    // Null with the reason in error when the file cannot be read or is refused.
    static std::unique_ptr<TResourceFile> open(const std::string& path, std::string& error);
    static std::unique_ptr<TResourceFile> fromBytes(std::vector<std::uint8_t> bytes, std::string& error,
                                                    std::string path = {});

    // The object stored under key (exactly as spelled), or null with the reason in error.
    std::unique_ptr<TStreamable> get(std::string_view key, std::string* error = nullptr,
                                     StreamObserver* observer = nullptr) const;
    bool has(std::string_view key) const { return objects_.find(key) != objects_.end(); }
    // Streams obj under key, replacing what was there; on failure nothing changes.
    bool put(const TStreamable& obj, std::string_view key, std::string* error = nullptr);
    // Stores an object's bytes (pointer byte first) as they are. Both puts refuse an object
    // that would take the file past kMaxImageSize.
    bool putRaw(std::string_view key, std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    // The stored bytes of key's object, empty when absent.
    std::span<const std::uint8_t> objectBytes(std::string_view key) const;

    // The index as the file was opened (empty for a new file) and its header fields.
    const std::vector<Entry>& openedIndex() const { return opened_; }

    // The complete file: header, the objects in key order, the index.
    std::vector<std::uint8_t> image() const;
    // The size of image(), kept as objects come and go. The index positions and sizes are
    // i32, so the whole file stays within their reach.
    std::uint64_t imageSize() const { return imageSize_; }
    static constexpr std::uint64_t kMaxImageSize = INT32_MAX;
    // Writes image() to a temporary file beside path and renames it over path.
    bool commit(std::string* error = nullptr) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    struct Stored {
        std::vector<std::uint8_t> bytes;
        std::uint32_t position;   // in the opened file, so errors name file offsets; 0 when put
    };
    // The bytes an object adds to the file: its own and its index entry.
    static std::uint64_t entrySize(std::string_view key, const std::vector<std::uint8_t>& bytes);

    std::map<std::string, Stored, std::less<>> objects_;
    std::vector<Entry> opened_;
    std::uint64_t imageSize_;
};

} // namespace framework
