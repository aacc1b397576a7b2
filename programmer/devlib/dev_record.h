#pragma once
// DevRecordT, the 67-byte current-device record, and the two records that live for the
// whole run: the current device and the selection's working record.
#include "programmer/devlib/device.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace programmer {

struct DevRecordT {
    static constexpr std::size_t kSize = 67;
    static constexpr std::size_t kVendorField = 23;   // bytes, at most 22 characters
    static constexpr std::size_t kDeviceField = 24;   // bytes, at most 23 characters

    std::string vendor;
    std::string device;
    std::uint16_t familyIndex = 0;
    std::uint16_t codeId = 0;
    std::uint16_t manCode = 0;
    std::uint16_t devCode = 0;
    std::uint32_t type = 0;
    std::uint32_t adapter = 0;
    std::uint16_t note = 0;
    std::uint16_t reqMask = 0;

    // Field by field, little-endian, names NUL-padded; nullopt when a name is too long.
    std::optional<std::array<std::uint8_t, kSize>> encode() const;
    // Names end at their first NUL or at the field's last byte, whichever comes first.
    static DevRecordT decode(std::span<const std::uint8_t, kSize> bytes);

    bool operator==(const DevRecordT&) const = default;
};

// Copies the device's numbers; the names are left as they are.
void copyDeviceNumbers(DevRecordT& record, const TDevice& device);

DevRecordT& currentDevRecord();
DevRecordT& workingDevRecord();

} // namespace programmer
