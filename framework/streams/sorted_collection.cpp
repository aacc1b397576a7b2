/*
 * Compares keys and keeps a collection's items in key order. Both public comparisons run through
 * one template that differs only in how each byte is mapped. insert relies on search for the slot,
 * and search relies on the virtual compare, so a class that overrides compare changes lookup and
 * placement together. Lookup is right only while the items are already sorted by that same
 * compare.
 */
#include "framework/streams/sorted_collection.h"

#include "framework/streams/opstream.h"

#include <algorithm>

namespace framework {

namespace {

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

template <class Map>
int compareMapped(std::string_view a, std::string_view b, Map map)
{
    // The first differing byte decides; with none, the shorter key sorts first, so "ab" comes
    // before "abc". The unsigned casts put bytes from 0x80 up after ASCII.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = map(static_cast<unsigned char>(a[i]));
        const unsigned char y = map(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int compareBytes(std::string_view a, std::string_view b)
{
    return compareMapped(a, b, [](unsigned char c) { return c; });
}

// Folding to upper case moves letters below the underscore: "a_" sorts before "ab" in
// compareBytes, but after it here, since 0x5F is above 'B' (0x42).
int compareUpper(std::string_view a, std::string_view b) { return compareMapped(a, b, upper); }

int TSortedCollection::compare(std::string_view a, std::string_view b) const { return compareBytes(a, b); }

bool TSortedCollection::search(std::string_view key, std::int32_t& index) const
{
    std::int32_t lo = 0;
    std::int32_t hi = count();
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        // An equal key moves hi, not lo, so the search ends on the first of several equals. For A,
        // C, C, E and key C, hi goes 4, 2, 1 and lo ends at 1.
        if (compare(keyOf(*at(mid)), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    return lo < count() && compare(keyOf(*at(lo)), key) == 0;
}

std::int32_t TSortedCollection::insert(TStreamable* item)
{
    const std::string_view key = keyOf(*item);
    std::int32_t i = 0;
    if (search(key, i)) {
        if (!duplicates)
            return -1;
        // Steps past the equals so that they keep their insertion order.
        while (i < count() && compare(keyOf(*at(i)), key) == 0)
            ++i;
    }
    atInsert(i, item);
    return i;
}

void TSortedCollection::read(ipstream& is)
{
    // The flag follows the base data in the stream, so the base must be read first, matching
    // write.
    TCollection::read(is);
    duplicates = is.readI32() != 0;
}

void TSortedCollection::write(opstream& os) const
{
    TCollection::write(os);
    os.writeI32(duplicates ? 1 : 0);
}

} // namespace framework
