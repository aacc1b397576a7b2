#pragma once
// The help file's layout (docs/help-format.md): a header, an index sorted by help
// context, then the topics. Every number is little-endian.
#include <cstdint>
#include <string>
#include <vector>

namespace framework::help {

inline constexpr char kMagic[4] = {'V', 'X', 'H', 'F'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;      // magic, u16 version, u16 reserved, u32 entries
inline constexpr std::size_t kIndexEntrySize = 10;  // u16 context, u32 offset, u32 size
inline constexpr std::uint8_t kWrapped = 0, kVerbatim = 1;
inline constexpr std::size_t kMaxTitle = 0xFFFF;        // u16 title length
inline constexpr std::size_t kMaxParagraphs = 0xFFFF;   // u16 paragraph count of a topic

struct IndexEntry {
    std::uint16_t context;
    std::uint32_t offset;
    std::uint32_t size;
};

struct Paragraph {
    bool verbatim;
    std::string text;   // code page 437; verbatim lines are separated by '\n'
};

struct Topic {
    std::string title;
    std::vector<Paragraph> paragraphs;
};

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v);
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v);
// The bytes of a topic.
std::vector<std::uint8_t> encodeTopic(const Topic& topic);
// A topic from exactly these bytes; false when they do not hold one.
bool decodeTopic(const std::uint8_t* bytes, std::size_t size, Topic& topic);

} // namespace framework::help
