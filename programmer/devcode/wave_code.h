#pragma once
// The stored code of one kernel function ("W" objects): its kind and its bytes.
#include "framework/streams/streamable.h"

#include <cstdint>
#include <vector>

namespace programmer {

inline constexpr std::size_t kMaxWaveCode = INT16_MAX;   // bytes: an i16 length

class TWaveCode : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TWaveCode";
    TWaveCode() = default;
    TWaveCode(std::int32_t kind, std::vector<std::uint8_t> bytes) : kind_(kind), bytes_(std::move(bytes)) {}
    const char* streamableName() const override { return kStreamName; }
    // Refuses a negative length, a C function under 2 bytes and a resident function whose
    // header or body does not fit the stored bytes.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::int32_t kind() const { return kind_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::int32_t kind_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace programmer
