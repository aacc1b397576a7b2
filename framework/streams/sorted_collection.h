#pragma once
// A collection kept in key order. Keys are texts; the default order is byte-wise with
// unsigned bytes. Read from a stream it keeps the stored order; the stream form adds an
// i32 duplicates flag after the items.
#include "framework/streams/collection.h"

#include <string_view>

namespace framework {

class TSortedCollection : public TCollection {
public:
    static constexpr const char* kStreamName = "TSortedCollection";

    TSortedCollection(std::int32_t limit = 0, std::int32_t delta = 10, bool owns = true)
        : TCollection(limit, delta, owns)
    {
    }
    TSortedCollection(const TSortedCollection& src, View v) : TCollection(src, v), duplicates(src.duplicates) {}

    virtual std::string_view keyOf(const TStreamable& item) const = 0;
    virtual int compare(std::string_view a, std::string_view b) const;

    // Binary search: true when found; index is the first equal item or where the key belongs.
    bool search(std::string_view key, std::int32_t& index) const;
    // Inserts in key order, after any equal items when duplicates are allowed; -1 (the
    // item not taken) when an equal key is present and duplicates are not allowed.
    std::int32_t insert(TStreamable* item) override;

    void read(ipstream& is) override;
    void write(opstream& os) const override;

    bool duplicates = false;
};

// Unsigned byte-wise order, and the same after ASCII upper-casing.
int compareBytes(std::string_view a, std::string_view b);
int compareUpper(std::string_view a, std::string_view b);

} // namespace framework
