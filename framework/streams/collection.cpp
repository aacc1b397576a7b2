#include "framework/streams/collection.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <algorithm>

namespace framework {

TCollection::TCollection(std::int32_t limit, std::int32_t delta, bool owns)
    : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)), owns_(owns)
{
}

TCollection::TCollection(const TCollection& src, View)
    : items_(src.items_), limit_(src.count()), delta_(10), owns_(false)
{
}

TCollection::~TCollection() { freeAll(); }

void TCollection::grow()
{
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

std::int32_t TCollection::readHeader(ipstream& is, std::size_t minItemBytes)
{
    const std::size_t at = is.offset();
    const std::int32_t n = is.readI32();
    const std::int32_t limit = is.readI32();
    const std::int32_t delta = is.readI32();
    if (!is.ok())
        return -1;
    if (n < 0 || limit < 0 || delta < 0) {
        is.failAt(at, "negative collection count, limit or delta");
        return -1;
    }
    if (static_cast<std::size_t>(n) > is.remaining() / std::max<std::size_t>(minItemBytes, 1)) {
        is.failAt(at, "collection count " + std::to_string(n) + " exceeds the remaining " +
                          std::to_string(is.remaining()) + " bytes");
        return -1;
    }
    limit_ = limit;
    delta_ = delta;
    return n;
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
    freeAll();
    owns_ = true;
    const std::int32_t n = readHeader(is, 1);
    for (std::int32_t i = 0; i < n && is.ok(); ++i) {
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
