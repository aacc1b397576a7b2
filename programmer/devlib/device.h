#pragma once
// One device of the library: its name and the numbers the programmer needs for it.
#include "framework/streams/streamable.h"

#include <cstdint>
#include <string>

namespace programmer {

inline constexpr std::size_t kMaxDeviceName = 23;         // in memory and in a pool
inline constexpr std::size_t kMaxStreamDeviceName = 22;   // in a TDevice record

enum DeviceType : std::int32_t { kTypeEprom = 0, kTypeProm = 1, kTypePld = 2, kTypeMpu = 3 };

class TDevice : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TDevice";
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    // Fails the stream for a name over 22 characters or a number outside its i16 field.
    void write(framework::opstream& os) const override;

    std::string name;
    std::uint16_t familyIndex = 0;
    std::uint16_t codeId = 0;
    std::uint16_t manCode = 0;
    std::uint16_t devCode = 0;
    std::int32_t type = kTypeEprom;
    std::int32_t adapter = 0;
    std::int32_t note = 0;
    std::uint16_t reqMask = 1;
};

} // namespace programmer
