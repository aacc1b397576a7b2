#pragma once
// A growable list of streamable items, owning them or not. Its stream form is i32 count,
// i32 limit, i32 delta, then each item (an object pointer unless a subclass says
// otherwise). The stored limit is kept as a number only: nothing is allocated from it.
#include "framework/streams/ipstream.h"
#include "framework/streams/streamable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {

struct CollectionHeader {
    std::int32_t count;
    std::int32_t limit;
    std::int32_t delta;
};

// Reads the i32 count, limit and delta, refusing (failing the stream) negative ones and a
// count that the remaining bytes cannot hold at minItemBytes an item.
std::optional<CollectionHeader> readCollectionHeader(ipstream& is, std::size_t minItemBytes);

class TCollection : public TStreamable {
public:
    static constexpr const char* kStreamName = "TCollection";
    struct View {};   // tag: a non-owning collection of another's items

    TCollection(std::int32_t limit = 0, std::int32_t delta = 10, bool owns = true);
    TCollection(const TCollection& src, View);
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;
    ~TCollection() override;

    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // An index outside 0..count-1 is a program fault: it stops the program (exit 3).
    TStreamable* at(std::int32_t i) const;
    bool owns() const { return owns_; }
    std::int32_t limit() const { return limit_; }
    std::int32_t delta() const { return delta_; }

    // Appends; an owning collection takes the item. Answers the item's index.
    virtual std::int32_t insert(TStreamable* item);
    // Inserts and takes ownership; the item is deleted when the collection refuses it.
    std::int32_t insertOwned(std::unique_ptr<TStreamable> item);
    void atInsert(std::int32_t i, TStreamable* item);
    // Removes without deleting / removes and deletes when owning.
    void atRemove(std::int32_t i);
    void atFree(std::int32_t i);
    void removeAll();
    void freeAll();

    const char* streamableName() const override { return kStreamName; }
    void read(ipstream& is) override;
    void write(opstream& os) const override;

protected:
    void writeHeader(opstream& os) const;
    virtual std::unique_ptr<TStreamable> readItem(ipstream& is);
    virtual void writeItem(opstream& os, const TStreamable* item) const;

private:
    void grow();

    std::vector<TStreamable*> items_;
    std::int32_t limit_;
    std::int32_t delta_;
    bool owns_;
};

} // namespace framework

namespace framework {

// Reads an object item that must be a T: null and other classes fail the stream.
template <class T>
std::unique_ptr<TStreamable> readItemOf(ipstream& is)
{
    const std::size_t at = is.offset();
    auto item = is.readObject();
    if (is.ok() && !dynamic_cast<T*>(item.get())) {
        is.failAt(at, std::string(item ? item->streamableName() : "null") + " item where " +
                          T::kStreamName + " is expected");
        return nullptr;
    }
    return item;
}

} // namespace framework
