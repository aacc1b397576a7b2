/*
 * Packs a device collection into parallel arrays plus one block of names, and moves that form to
 * and from a stream. fromDevices builds the table, checking that each value fits its field; read
 * rebuilds it from a stream and checks every name before the table can be used. Both fill
 * nameLengths_ in step with entries_, and name() relies on that to return a view without searching
 * for the terminator. makeDevice turns an entry back into a separate TDevice.
 */
#include "programmer/devlib/dev_pool.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/devlib/device_collection.h"

#include <algorithm>
#include <cstring>

namespace programmer {

namespace {

// Must equal the number of fields listed in kFields: read uses it to work out how many bytes the
// arrays occupy.
constexpr std::size_t kArrays = 9;

// The entry's fields in stream order.
std::uint16_t TDevPool::Entry::* const kFields[kArrays] = {
    &TDevPool::Entry::nameOffset, &TDevPool::Entry::familyIndex, &TDevPool::Entry::codeId,
    &TDevPool::Entry::type,       &TDevPool::Entry::manCode,     &TDevPool::Entry::devCode,
    &TDevPool::Entry::adapter,    &TDevPool::Entry::note,        &TDevPool::Entry::reqMask,
};

} // namespace

// Each name is appended with its NUL, and the pool size before appending is the entry's offset:
// after "AB" at offset 0 the next name starts at 3. The first device that does not fit ends the
// build, and no partial pool is returned.
std::optional<TDevPool> TDevPool::fromDevices(const TDeviceCollection& devices, std::string& error)
{
    TDevPool pool;
    if (static_cast<std::size_t>(devices.count()) > kMaxPoolDevices) {
        error = "more than 65535 devices";
        return std::nullopt;
    }
    for (std::int32_t i = 0; i < devices.count(); ++i) {
        const TDevice& d = devices.item(i);
        if (d.name.size() > kMaxDeviceName || d.name.find('\0') != std::string::npos) {
            error = "device name \"" + d.name + "\" longer than 23 characters";
            return std::nullopt;
        }
        // Only these three are 32 bits wide in TDevice; the other numbers are already 16-bit and
        // need no check.
        for (std::int32_t v : {d.type, d.adapter, d.note})
            if (v < 0 || v > 0xFFFF) {
                error = "device \"" + d.name + "\": number " + std::to_string(v) + " does not fit 16 bits";
                return std::nullopt;
            }
        // Counts the terminator as well. Keeping the total within 65535 also keeps every offset
        // within its u16 field.
        if (pool.pool_.size() + d.name.size() + 1 > kMaxPoolBytes) {
            error = "device names exceed the 65535-byte name pool";
            return std::nullopt;
        }
        pool.entries_.push_back({static_cast<std::uint16_t>(pool.pool_.size()), d.familyIndex, d.codeId,
                                 static_cast<std::uint16_t>(d.type), d.manCode, d.devCode,
                                 static_cast<std::uint16_t>(d.adapter), static_cast<std::uint16_t>(d.note),
                                 d.reqMask});
        pool.nameLengths_.push_back(d.name.size());
        pool.pool_.insert(pool.pool_.end(), d.name.begin(), d.name.end());
        pool.pool_.push_back('\0');
    }
    return pool;
}

void TDevPool::read(framework::ipstream& is)
{
    // Old contents go first, so an early return leaves no entries from a previous read.
    entries_.clear();
    pool_.clear();
    nameLengths_.clear();
    const std::size_t at = is.offset();
    const std::uint16_t n = is.readU16();
    const std::uint16_t poolSize = is.readU16();
    if (!is.ok() || n == 0)
        return;
    // Nine arrays of two bytes per element: 10 devices need 180 bytes. The size is compared with
    // what remains in the stream before entries_ is resized.
    const std::size_t arrays = std::size_t{n} * kArrays * 2;
    if (arrays > is.remaining()) {
        is.failAt(at, "device count " + std::to_string(n) + " runs past the end of the pool");
        return;
    }
    if (arrays + poolSize > is.remaining()) {
        // The pool size is the second u16 of the header, hence at + 2.
        is.failAt(at + 2, "name pool size " + std::to_string(poolSize) + " runs past the end of the pool");
        return;
    }
    entries_.resize(n);
    // The stream holds whole arrays, so the field is the outer loop: all name offsets, then all
    // family indexes, and so on. Swapping the loops would change the format; write uses the same
    // nesting.
    for (auto field : kFields)
        for (Entry& e : entries_)
            e.*field = is.readU16();
    const std::size_t poolAt = is.offset();
    const auto bytes = is.readBytes(poolSize);
    pool_.assign(bytes.begin(), bytes.end());
    // Stops at the first failure. Offsets are checked one by one, so entries may share a name or
    // lie in any order in the pool.
    for (std::size_t i = 0; i < entries_.size() && is.ok(); ++i) {
        const std::size_t offset = entries_[i].nameOffset;
        // Capped at the pool's end so that the search stays within the pool even for a bad offset,
        // which is reported just below.
        const char* first = pool_.data() + std::min<std::size_t>(offset, pool_.size());
        const char* end = pool_.data() + pool_.size();
        const char* nul = std::find(first, end, '\0');
        if (offset >= pool_.size())
            is.failAt(at + 4 + 2 * i, "name offset " + std::to_string(offset) + " of device " + std::to_string(i) +
                                          " lies outside the name pool");
        else if (nul == end)
            is.failAt(poolAt + offset, "name of device " + std::to_string(i) + " has no terminator");
        else if (static_cast<std::size_t>(nul - first) > kMaxDeviceName)
            is.failAt(poolAt + offset, "name of device " + std::to_string(i) + " longer than 23 characters");
        else
            nameLengths_.push_back(static_cast<std::size_t>(nul - first));
    }
    // A failed read leaves count() at 0, so no entry with an unchecked name can be reached.
    if (!is.ok()) {
        entries_.clear();
        nameLengths_.clear();
    }
}

void TDevPool::write(framework::opstream& os) const
{
    os.writeU16(static_cast<std::uint16_t>(entries_.size()));
    os.writeU16(static_cast<std::uint16_t>(pool_.size()));
    if (entries_.empty())
        return;
    for (auto field : kFields)
        for (const Entry& e : entries_)
            os.writeU16(e.*field);
    os.writeBytes({reinterpret_cast<const std::uint8_t*>(pool_.data()), pool_.size()});
}

std::unique_ptr<TDevice> TDevPool::makeDevice(std::int32_t i) const
{
    // Tested here because entry() would throw for such an index.
    if (i < 0 || i >= count())
        return nullptr;
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    auto d = std::make_unique<TDevice>();
    d->name = std::string(name(i));
    d->familyIndex = e.familyIndex;
    d->codeId = e.codeId;
    d->type = e.type;
    d->manCode = e.manCode;
    d->devCode = e.devCode;
    d->adapter = e.adapter;
    d->note = e.note;
    d->reqMask = e.reqMask;
    return d;
}

} // namespace programmer
