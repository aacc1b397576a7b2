#pragma once
// A no-connect pin map ("N" objects): 24 bytes kept with the device, read by no one.
#include "framework/streams/streamable.h"

#include <array>
#include <cstdint>

namespace programmer {

inline constexpr std::size_t kNCPinMapSize = 24;

class TNCPinMap : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TNCPinMap";
    TNCPinMap() = default;
    explicit TNCPinMap(const std::array<std::uint8_t, kNCPinMapSize>& bytes) : bytes_(bytes) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    const std::array<std::uint8_t, kNCPinMapSize>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, kNCPinMapSize> bytes_{};
};

} // namespace programmer
