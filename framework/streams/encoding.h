#pragma once
// Marks and limits of the object-stream encoding shared by reader and writer.
#include <cstddef>
#include <cstdint>

namespace framework {

inline constexpr std::size_t kMaxStreamString = 254;   // 255 marks an absent string
inline constexpr std::uint8_t kAbsentString = 0xFF;
inline constexpr std::uint8_t kPtrNull = 0;
inline constexpr std::uint8_t kPtrIndexed = 1;         // u16 number of an object already in the stream
inline constexpr std::uint8_t kPtrObject = 2;          // the object record follows
inline constexpr std::uint8_t kRecordBegin = '[';
inline constexpr std::uint8_t kRecordEnd = ']';
inline constexpr int kMaxObjectNesting = 64;

} // namespace framework
