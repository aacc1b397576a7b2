#pragma once
// The device and vendor collections: keyed by name, ordered ignoring case, but insert
// appends so the stored order is kept. Views hold another collection's items without
// owning them.
#include "framework/streams/sorted_collection.h"
#include "programmer/devlib/device.h"

namespace programmer {

class TVendor;

template <class Item>
class TNamedCollection : public framework::TSortedCollection {
public:
    using TSortedCollection::TSortedCollection;
    std::string_view keyOf(const framework::TStreamable& item) const override
    {
        return static_cast<const Item&>(item).name;
    }
    int compare(std::string_view a, std::string_view b) const override { return framework::compareUpper(a, b); }
    std::int32_t insert(framework::TStreamable* item) override { return TCollection::insert(item); }
    Item& item(std::int32_t i) const { return static_cast<Item&>(*at(i)); }

protected:
    std::unique_ptr<framework::TStreamable> readItem(framework::ipstream& is) override
    {
        return framework::readItemOf<Item>(is);
    }
};

class TDeviceCollection : public TNamedCollection<TDevice> {
public:
    static constexpr const char* kStreamName = "TDeviceCollection";
    using TNamedCollection::TNamedCollection;
    const char* streamableName() const override { return kStreamName; }
};

} // namespace programmer
