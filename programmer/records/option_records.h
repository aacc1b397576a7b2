#pragma once
// The two settings records that steer every device operation: the 208-byte option record
// (operation options and configuration share its shape) and the 212-byte option block, which
// puts the device-menu mask in front of the operation options. Both are a file format; they
// are read and written field by field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace framework {
class ipstream;
class opstream;
} // namespace framework

namespace programmer {

inline constexpr std::size_t kOptionItems = 32;
inline constexpr std::size_t kOptionRecordSize = 208;
inline constexpr std::size_t kOptionBlockSize = 212;

struct OptionRecordT {
    std::uint32_t checkMask = 0;   // bit i: check item i exists
    std::uint32_t radioMask = 0;   // bit i: radio group i exists
    std::uint32_t numMask = 0;     // bit i: number field i exists
    std::uint32_t checkValues = 0; // bit i: check item i is on
    std::array<std::uint32_t, kOptionItems> num{};
    std::array<std::uint16_t, kOptionItems> radio{};

    bool operator==(const OptionRecordT&) const = default;
    // The three masks (the first 12 bytes) say which items a device offers.
    bool sameItems(const OptionRecordT& o) const
    {
        return checkMask == o.checkMask && radioMask == o.radioMask && numMask == o.numMask;
    }
};

struct OptionBlockT {
    std::uint32_t menuMask = 0; // bit i enables row i of the device menu
    OptionRecordT options;

    bool operator==(const OptionBlockT&) const = default;
};

void readOptionRecord(framework::ipstream& is, OptionRecordT& record);
void writeOptionRecord(framework::opstream& os, const OptionRecordT& record);
void readOptionBlock(framework::ipstream& is, OptionBlockT& block);
void writeOptionBlock(framework::opstream& os, const OptionBlockT& block);

// Whole-record forms over exactly sized byte blocks; a block of another size is refused.
bool decodeOptionRecord(std::span<const std::uint8_t> bytes, OptionRecordT& record, std::string& error);
bool decodeOptionBlock(std::span<const std::uint8_t> bytes, OptionBlockT& block, std::string& error);
std::array<std::uint8_t, kOptionRecordSize> encodeOptionRecord(const OptionRecordT& record);
std::array<std::uint8_t, kOptionBlockSize> encodeOptionBlock(const OptionBlockT& block);

} // namespace programmer
