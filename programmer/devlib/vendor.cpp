/*
 * Answers device searches for one vendor from a pool that is fetched from the library file on
 * first use. The search text and type filter come from the shared library state, not from the
 * caller. The vendor's name consumes the front of the text and a device name must consume the
 * rest. The match list and the cached text and filter have to change together, as a repeated
 * search is answered from them alone.
 */
#include "programmer/devlib/vendor.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/devlib/library_state.h"

#include <algorithm>

namespace programmer {

namespace {

std::string withoutBlanks(std::string_view s)
{
    std::string out(s);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

} // namespace

void TVendor::read(framework::ipstream& is) { name = is.readString(kMaxStreamVendorName).value_or(""); }

void TVendor::write(framework::opstream& os) const { os.writeString(name, kMaxStreamVendorName); }

void TVendor::loadPool()
{
    // Set before the attempt, so a missing or unreadable pool is not fetched again by each later
    // search.
    poolLoaded_ = true;
    pool_.reset();
    const DevLibState& lib = devLib();
    if (!lib.libraryFile || !lib.libraryFile->has(name))
        return;
    std::string error;
    auto obj = lib.libraryFile->get(name, &error);
    if (auto* pool = dynamic_cast<TDevPool*>(obj.get())) {
        // Ownership passes from obj to pool_; without the release both would delete the same pool.
        obj.release();
        pool_.reset(pool);
        return;
    }
    if (obj)
        error = "resource \"" + name + "\" is a " + obj->streamableName() + ", not a TDevPool";
    if (lib.diagnostic)
        lib.diagnostic("Vendor \"" + name + "\" has no devices: " + error);
}

bool TVendor::cacheAnswers() const
{
    const DevLibState& lib = devLib();
    // An unset text never matches, so resetting cachedText_ is enough to force a new search
    // whatever the filter.
    return cachedText_ && *cachedText_ == lib.searchText && cachedFilter_ == lib.typeFilter;
}

std::string_view TVendor::restOfText() const
{
    const std::string_view text = devLib().searchText;
    return text.substr(consumedBy(text, name));
}

bool TVendor::wouldAppend(std::int32_t i, std::string_view rest, std::uint16_t filter) const
{
    // The filter is the device type plus one, with 0 for any type: filter 3 accepts only entries
    // of type 2.
    if (filter != 0 && pool_->entry(i).type != filter - 1)
        return false;
    return consumedBy(rest, pool_->name(i)) == rest.size();
}

void TVendor::startSearch()
{
    if (!poolLoaded_)
        loadPool();
    matchList_.freeAll();
}

bool TVendor::match()
{
    if (cacheAnswers())
        return !matchList_.empty();
    const DevLibState& lib = devLib();
    // The key is stored before the search, so an empty result is cached as well.
    cachedText_ = lib.searchText;
    cachedFilter_ = lib.typeFilter;
    startSearch();
    const std::string_view rest = restOfText();
    for (std::int32_t i = 0; pool_ && i < pool_->count(); ++i)
        if (wouldAppend(i, rest, lib.typeFilter))
            matchList_.insertOwned(pool_->makeDevice(i));
    return !matchList_.empty();
}

bool TVendor::hasMatch()
{
    if (cacheAnswers())
        return !matchList_.empty();
    // The list is emptied below and not refilled, so a key left in place would make the next
    // match() report no devices.
    cachedText_.reset();
    startSearch();
    const std::string_view rest = restOfText();
    const std::uint16_t filter = devLib().typeFilter;
    // With no text left and no type asked for, the vendor counts without a look at its pool.
    if (rest.empty() && filter == 0)
        return true;
    for (std::int32_t i = 0; pool_ && i < pool_->count(); ++i)
        if (wouldAppend(i, rest, filter))
            return true;
    return false;
}

bool TVendor::matchIdCodes(std::uint16_t manCode, std::uint16_t devCode)
{
    const std::uint16_t filter = devLib().typeFilter;
    cachedFilter_ = filter;
    // The list will now hold ID code results, which must not pass for the answer to a text search.
    cachedText_.reset();
    startSearch();
    // Without a filter no entry is tried, as the codes are compared only within one device type.
    for (std::int32_t i = 0; filter != 0 && pool_ && i < pool_->count(); ++i) {
        const TDevPool::Entry& e = pool_->entry(i);
        if (e.type == filter - 1 && e.manCode == manCode && e.devCode == devCode)
            matchList_.insertOwned(pool_->makeDevice(i));
    }
    return !matchList_.empty();
}

std::unique_ptr<TDevice> TVendor::findDevice(std::string_view wanted)
{
    if (!poolLoaded_)
        loadPool();
    const std::string key = withoutBlanks(wanted);
    for (std::int32_t i = 0; pool_ && i < pool_->count(); ++i)
        if (withoutBlanks(pool_->name(i)) == key)
            return pool_->makeDevice(i);
    return nullptr;
}

} // namespace programmer
