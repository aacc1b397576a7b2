/*
 * The two records write their fields in a fixed order and read them back in the same one, so a
 * round trip holds only while read and write stay in step. The two collections leave the container
 * work to their framework bases and supply how one item is read and, for the sorted one, which
 * string is its key. registerTestClasses enters the four classes in the shared stream registry.
 * The byte helpers at the end build expected stream contents by hand.
 */
#pragma once
// Small streamable classes that the stream, collection and resource tests read and write.
#include "framework/streams/collection.h"
#include "framework/streams/opstream.h"
#include "framework/streams/registry.h"
#include "framework/streams/sorted_collection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace streamtest {

// A record of a key string and an i16 value.
struct TItem : framework::TStreamable {
    static constexpr const char* kStreamName = "TItem";
    TItem() = default;
    TItem(std::string k, std::int16_t v) : key(std::move(k)), value(v) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override
    {
        // A string that comes back without a value turns into an empty key, so after a read the
        // two cases look the same.
        key = is.readString().value_or("");
        value = is.readI16();
    }
    void write(framework::opstream& os) const override
    {
        os.writeString(key);
        os.writeI16(value);
    }
    std::string key;
    std::int16_t value = 0;
};

// An owned object and a non-owning reference to an object of the same stream.
struct TPair : framework::TStreamable {
    static constexpr const char* kStreamName = "TPair";
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override
    {
        // Follows the order of write: owned object first, then the pointer. ref is stored raw and
        // never deleted here, so it must not be used after whatever owns its target is gone.
        owned = is.readObject();
        ref = is.readReference();
    }
    void write(framework::opstream& os) const override
    {
        os.writeObject(owned.get());
        os.writeObject(ref);
    }
    std::unique_ptr<framework::TStreamable> owned;
    framework::TStreamable* ref = nullptr;
};

struct TItems : framework::TCollection {
    static constexpr const char* kStreamName = "TItems";
    using TCollection::TCollection;
    const char* streamableName() const override { return kStreamName; }
    std::unique_ptr<framework::TStreamable> readItem(framework::ipstream& is) override
    {
        return framework::readItemOf<TItem>(is);
    }
};

struct TSortedItems : framework::TSortedCollection {
    static constexpr const char* kStreamName = "TSortedItems";
    using TSortedCollection::TSortedCollection;
    const char* streamableName() const override { return kStreamName; }
    std::string_view keyOf(const framework::TStreamable& item) const override
    {
        // The cast is unchecked, so the collection must hold TItem objects and nothing else. The
        // view points into the item's own key and goes stale when that string changes or the item
        // is destroyed.
        return static_cast<const TItem&>(item).key;
    }
    std::unique_ptr<framework::TStreamable> readItem(framework::ipstream& is) override
    {
        return framework::readItemOf<TItem>(is);
    }
};

inline void registerTestClasses()
{
    auto& r = framework::streamRegistry();
    r.add<TItem>();
    r.add<TPair>();
    r.add<TItems>();
    r.add<TSortedItems>();
}

// A hand byte listing: each int is one byte, each text its characters.
struct Listing {
    std::vector<std::uint8_t> bytes;
    // An int is cut to its low byte, and a text stops before its terminating zero, so {2, "AB"}
    // gives 02 41 42.
    Listing(std::initializer_list<std::variant<int, const char*>> parts)
    {
        for (const auto& p : parts) {
            if (const int* v = std::get_if<int>(&p))
                bytes.push_back(static_cast<std::uint8_t>(*v));
            else
                for (const char* c = std::get<const char*>(p); *c; ++c)
                    bytes.push_back(static_cast<std::uint8_t>(*c));
        }
    }
};

inline std::vector<std::uint8_t> listing(std::initializer_list<std::variant<int, const char*>> parts)
{
    return Listing(parts).bytes;
}

// Appends text's characters to a byte listing.
inline void append(std::vector<std::uint8_t>& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }

} // namespace streamtest
