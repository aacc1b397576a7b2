#pragma once
// The non-owning collection and the collection of texts kept sorted without regard to
// case, over the stream collections.
#include "framework/streams/sorted_collection.h"

#include <string>

namespace framework {

// A collection that never frees its items: a view of items owned elsewhere.
class TNSCollection : public TCollection {
public:
    explicit TNSCollection(std::int32_t limit = 0, std::int32_t delta = 10) : TCollection(limit, delta, false) {}
    TNSCollection(const TCollection& src) : TCollection(src, View{}) {}
};

// One text as a collection item.
class TStringItem : public TStreamable {
public:
    static constexpr const char* kStreamName = "TStringItem";
    explicit TStringItem(std::string t = {}) : text(std::move(t)) {}
    const char* streamableName() const override { return kStreamName; }
    void read(ipstream& is) override;
    void write(opstream& os) const override;
    std::string text;
};

class TStringCollection : public TSortedCollection {
public:
    using TSortedCollection::TSortedCollection;
    using TSortedCollection::insert;
    std::int32_t insert(std::string text) { return insertOwned(std::make_unique<TStringItem>(std::move(text))); }
    std::string_view keyOf(const TStreamable& item) const override;
    int compare(std::string_view a, std::string_view b) const override { return compareUpper(a, b); }
};

// The text of an item of a collection of texts; empty for any other item.
std::string_view itemText(const TStreamable* item);

} // namespace framework
