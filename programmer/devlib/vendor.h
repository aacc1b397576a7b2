#pragma once
// One vendor of the device library: its name, its device pool (fetched on first use) and
// the devices that matched its last search.
#include "framework/streams/streamable.h"
#include "programmer/devlib/dev_pool.h"
#include "programmer/devlib/device_collection.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace programmer {

inline constexpr std::size_t kMaxStreamVendorName = 21;

class TVendor : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TVendor";
    TVendor() = default;
    explicit TVendor(std::string n) : name(std::move(n)) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    // Fetches the pool stored under the vendor's name; a missing pool means no devices, an
    // unreadable one no devices and one diagnostic.
    void loadPool();
    // Fills the match list with the devices matching the library's search text and type
    // filter; answers from the cache when both are unchanged.
    bool match();
    // The same answer without building the list; drops the cached text.
    bool hasMatch();
    // Fills the match list with the devices of the filter's type and these ID codes.
    bool matchIdCodes(std::uint16_t manCode, std::uint16_t devCode);
    // The first device whose name equals wanted, blanks removed from both, case counting.
    std::unique_ptr<TDevice> findDevice(std::string_view wanted);

    const TDeviceCollection& matches() const { return matchList_; }
    const TDevPool* pool() const { return pool_.get(); }

    std::string name;
    // The vendor's full device list, used only by the tools that build the library.
    TDeviceCollection devices;

private:
    bool cacheAnswers() const;
    // The part of the search text that the vendor's name does not consume.
    std::string_view restOfText() const;
    bool wouldAppend(std::int32_t i, std::string_view rest, std::uint16_t filter) const;
    void startSearch();

    std::unique_ptr<TDevPool> pool_;
    bool poolLoaded_ = false;
    TDeviceCollection matchList_;
    std::optional<std::string> cachedText_;   // none: never matched, or dropped
    std::uint16_t cachedFilter_ = 0;
};

class TVendorCollection : public TNamedCollection<TVendor> {
public:
    static constexpr const char* kStreamName = "TVendorCollection";
    using TNamedCollection::TNamedCollection;
    const char* streamableName() const override { return kStreamName; }
};

} // namespace programmer
