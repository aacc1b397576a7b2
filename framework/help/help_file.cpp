/*
 * Loads the index of a help stream once, at construction, and then fetches single topics on demand
 * by seeking to the offset that an index entry gives. readIndex accepts only entries in strictly
 * rising context order that lie inside the file, and the binary search in getTopic rests on that
 * order. A failure at opening or while reading a topic goes through damaged(), which empties the
 * index, so later lookups find nothing and the error is reported once.
 */
#include "framework/help/help_file.h"

#include "framework/report/error_report.h"

#include <algorithm>
#include <cstring>

namespace framework {

namespace {

constexpr const char* kDamaged = "Help file is damaged !";

// Starts at the last byte, so the most significant one is shifted in first: bytes 34 12 give 0x12,
// then 0x1234. At most 4 bytes fit the result.
std::uint32_t le(const std::uint8_t* p, std::size_t bytes)
{
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;)
        v = v << 8 | p[i];
    return v;
}

} // namespace

THelpFile::THelpFile(std::unique_ptr<std::istream> stream) : stream_(std::move(stream))
{
    valid_ = readIndex();
    if (!valid_)
        damaged();
}

void THelpFile::damaged()
{
    valid_ = false;
    index_.clear();
    reportError(kDamaged);
}

bool THelpFile::readIndex()
{
    if (!stream_ || !stream_->seekg(0, std::ios::end))
        return false;
    auto end = stream_->tellg();
    if (end < 0)
        return false;
    fileSize_ = static_cast<std::uint64_t>(end);
    std::uint8_t header[help::kHeaderSize];
    if (fileSize_ < sizeof header || !stream_->seekg(0) || !stream_->read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    if (std::memcmp(header, help::kMagic, 4) != 0 || le(header + 4, 2) != help::kVersion)
        return false;
    std::uint64_t count = le(header + 8, 4);
    // 64-bit arithmetic, so no 32-bit count can overflow it. With 3 entries the topics start at 12
    // + 3 * 10 = 42. Testing this before the allocation keeps the buffer no larger than the file.
    std::uint64_t topicsStart = help::kHeaderSize + count * help::kIndexEntrySize;
    if (topicsStart > fileSize_)
        return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(count * help::kIndexEntrySize));
    if (!raw.empty() && !stream_->read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
        return false;
    index_.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = raw.data() + i * help::kIndexEntrySize;
        help::IndexEntry entry{static_cast<std::uint16_t>(le(e, 2)), le(e + 2, 4), le(e + 6, 4)};
        // The sum is widened first; in 32 bits a large offset plus its size could wrap round and
        // pass the test.
        if (entry.offset < topicsStart || std::uint64_t{entry.offset} + entry.size > fileSize_)
            return false;
        // Equal contexts are refused as well, so a context names at most one topic.
        if (!index_.empty() && index_.back().context >= entry.context)
            return false;
        index_.push_back(entry);
    }
    return true;
}

std::optional<help::Topic> THelpFile::readTopic(const help::IndexEntry& entry)
{
    if (!valid_)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(entry.size);
    help::Topic topic;
    // A stream left in a failed state refuses to seek, so its flags are cleared first.
    stream_->clear();
    if (!stream_->seekg(static_cast<std::streamoff>(entry.offset)) ||
        (!bytes.empty() && !stream_->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) ||
        !help::decodeTopic(bytes.data(), bytes.size(), topic)) {
        // entry may refer into index_, which this call clears, so it must not be read afterwards.
        damaged();
        return std::nullopt;
    }
    return topic;
}

std::optional<help::Topic> THelpFile::getTopic(std::uint16_t context)
{
    // Context 0 is tried only when the wanted context has no entry. A topic that is found but
    // cannot be read gives nothing, without falling back.
    for (std::uint16_t c : {context, std::uint16_t{0}}) {
        auto it = std::lower_bound(index_.begin(), index_.end(), c,
                                   [](const help::IndexEntry& e, std::uint16_t v) { return e.context < v; });
        if (it != index_.end() && it->context == c)
            return readTopic(*it);
    }
    return std::nullopt;
}

} // namespace framework
