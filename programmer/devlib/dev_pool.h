#pragma once
// One vendor's device table, stored as parallel u16 arrays and a pool of NUL-ended names.
// Reading validates every name offset, terminator and length.
#include "framework/streams/streamable.h"
#include "programmer/devlib/device.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace programmer {

// The u16 device count and name-pool size. Every name takes at least its terminator, so a
// pool that fits also fits the count.
inline constexpr std::size_t kMaxPoolDevices = 0xFFFF;
inline constexpr std::size_t kMaxPoolBytes = 0xFFFF;

class TDeviceCollection;

class TDevPool : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TDevPool";

    struct Entry {
        std::uint16_t nameOffset = 0;
        std::uint16_t familyIndex = 0;
        std::uint16_t codeId = 0;
        std::uint16_t type = 0;
        std::uint16_t manCode = 0;
        std::uint16_t devCode = 0;
        std::uint16_t adapter = 0;
        std::uint16_t note = 0;
        std::uint16_t reqMask = 0;
    };

    // The pool of a collection's devices, names copied in collection order; nullopt with
    // the reason when a name or a number does not fit.
    static std::optional<TDevPool> fromDevices(const TDeviceCollection& devices, std::string& error);

    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    const Entry& entry(std::int32_t i) const { return entries_.at(static_cast<std::size_t>(i)); }
    std::string_view name(std::int32_t i) const
    {
        const Entry& e = entry(i);
        return {pool_.data() + e.nameOffset, nameLengths_[static_cast<std::size_t>(i)]};
    }
    // A new device with entry i's fields; null for i out of range.
    std::unique_ptr<TDevice> makeDevice(std::int32_t i) const;

private:
    std::vector<Entry> entries_;
    std::vector<char> pool_;
    std::vector<std::size_t> nameLengths_;   // of each entry's name in pool_, checked on read
};

} // namespace programmer
