#pragma once
// A pin assignment ("P" objects): groups of pins for the kernel pin lists, single pins, and
// the socket masks the insertion test compares the contact report with. Pins are device pins
// counted from 0; a device of n pins sits from socket line (48 - n) / 2.
#include "framework/streams/streamable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace programmer {

inline constexpr int kSocketLines = 48;
inline constexpr int kMaxGroupPins = 47;
inline constexpr std::size_t kMaxPinEntries = INT8_MAX;   // groups, and single pins: i8 counts
inline constexpr std::uint8_t kPlaceholderPin = 252; // a pin byte that names no line

struct PinGroup {
    std::int16_t listIndex = 0;
    std::vector<std::uint8_t> pins;
};

struct SinglePin {
    std::int16_t index = 0;
    std::uint8_t pin = 0;
    std::uint8_t reserved = 0;
};

// Two 24-bit words: word 0 bit 23 - i is line i (0..23), word 1 bit i - 24 is line i (24..47).
using SocketMask = std::array<std::uint32_t, 2>;

class TPinCode : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TPinCode";
    TPinCode() = default;
    TPinCode(std::int8_t pinCount, std::vector<PinGroup> groups, std::vector<SinglePin> singles);
    const char* streamableName() const override { return kStreamName; }
    // Refuses a pin count outside 1..48, a group longer than 47 pins and a pin on a line past
    // 47; a placeholder pin is kept.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::int8_t pinCount() const { return pinCount_; }
    int lineOffset() const { return (kSocketLines - pinCount_) / 2; }
    const std::vector<PinGroup>& groups() const { return groups_; }
    const std::vector<SinglePin>& singles() const { return singles_; }

    const SocketMask& deviceMask() const { return device_; }
    const SocketMask& outsideMask() const { return outside_; }
    const SocketMask& groundMask() const { return ground_; }
    const SocketMask& supplyMask() const { return supply_; }

private:
    void computeMasks();
    const PinGroup* lastGroup(std::int16_t listIndex) const;
    void setLine(SocketMask& mask, int line, bool on) const;
    void setPins(SocketMask& mask, const PinGroup* group, bool on) const;

    std::int8_t pinCount_ = 0;
    std::vector<PinGroup> groups_;
    std::vector<SinglePin> singles_;
    SocketMask device_{}, outside_{}, ground_{}, supply_{};
};

} // namespace programmer
