/*
 * Holds streamable items by raw pointer and loads or saves them as a counted list. owns_ decides
 * whether freeAll, atFree and the destructor delete items. read and write pass each item through
 * the virtual readItem and writeItem, so a subclass can change the item format and keep the
 * header.
 */
#include "framework/streams/collection.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace framework {

TStreamable* TCollection::at(std::int32_t i) const
{
    if (i < 0 || i >= count()) {
        std::fprintf(stderr, "Collection index %d outside 0..%d\n", static_cast<int>(i), static_cast<int>(count()) - 1);
        std::exit(3);
    }
    return items_[static_cast<std::size_t>(i)];
}

TCollection::TCollection(std::int32_t limit, std::int32_t delta, bool owns)
    : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)), owns_(owns)
{
}

// Copies the pointers only, so the items must outlive the view's use of them.
TCollection::TCollection(const TCollection& src, View)
    : items_(src.items_), limit_(src.count()), delta_(10), owns_(false)
{
}

TCollection::~TCollection() { freeAll(); }

void TCollection::grow()
{
    // Steps limit_ by delta_ until it covers the count: from 0 by 10, the 11th item makes it 20.
    // With a zero delta, or when the step would overflow, it becomes the count itself.
    while (count() > limit_)
        limit_ = delta_ > 0 && limit_ <= INT32_MAX - delta_ ? limit_ + delta_ : count();
}

std::int32_t TCollection::insert(TStreamable* item)
{
    atInsert(count(), item);
    return count() - 1;
}

std::int32_t TCollection::insertOwned(std::unique_ptr<TStreamable> item)
{
    // A negative index from an insert override means refusal; the unique_ptr then keeps the object
    // and deletes it.
    const std::int32_t i = insert(item.get());
    if (i >= 0)
        item.release();
    return i;
}

void TCollection::atInsert(std::int32_t i, TStreamable* item)
{
    items_.insert(items_.begin() + std::clamp(i, 0, count()), item);
    grow();
}

void TCollection::atRemove(std::int32_t i) { items_.erase(items_.begin() + i); }

void TCollection::atFree(std::int32_t i)
{
    // Fetched first, since at checks the index and atRemove does not.
    TStreamable* item = at(i);
    atRemove(i);
    if (owns_)
        delete item;
}

void TCollection::removeAll() { items_.clear(); }

void TCollection::freeAll()
{
    if (owns_)
        for (TStreamable* item : items_)
            delete item;
    items_.clear();
}

std::optional<CollectionHeader> readCollectionHeader(ipstream& is, std::size_t minItemBytes)
{
    const std::size_t at = is.offset();
    // Braces fix the order of the three reads; function arguments would not.
    const CollectionHeader h{is.readI32(), is.readI32(), is.readI32()};
    if (!is.ok())
        return std::nullopt;
    if (h.count < 0 || h.limit < 0 || h.delta < 0) {
        is.failAt(at, "negative collection count, limit or delta");
        return std::nullopt;
    }
    // Dividing avoids an overflowing product: with 100 bytes left and 9 an item, 11 is the most
    // that fits and a count of 12 is refused.
    if (static_cast<std::size_t>(h.count) > is.remaining() / std::max<std::size_t>(minItemBytes, 1)) {
        is.failAt(at, "collection count " + std::to_string(h.count) + " exceeds the remaining " +
                          std::to_string(is.remaining()) + " bytes");
        return std::nullopt;
    }
    return h;
}

void TCollection::writeHeader(opstream& os) const
{
    os.writeI32(count());
    os.writeI32(std::max(limit_, count()));
    os.writeI32(delta_);
}

std::unique_ptr<TStreamable> TCollection::readItem(ipstream& is) { return is.readObject(); }

void TCollection::writeItem(opstream& os, const TStreamable* item) const { os.writeObject(item); }

void TCollection::read(ipstream& is)
{
    // Freed under the old ownership flag: a view's items must not be deleted just because the ones
    // read next are owned.
    freeAll();
    owns_ = true;
    const auto header = readCollectionHeader(is, 1);
    if (!header)
        return;
    limit_ = header->limit;
    delta_ = header->delta;
    for (std::int32_t i = 0; i < header->count && is.ok(); ++i) {
        auto item = readItem(is);
        if (is.ok())
            items_.push_back(item.release());
    }
    grow();
}

void TCollection::write(opstream& os) const
{
    writeHeader(os);
    for (const TStreamable* item : items_)
        writeItem(os, item);
}

} // namespace framework
