#pragma once
// Whole texts between UTF-8 and code page 437.
#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

// Characters without a code page 437 byte, and bytes that are not UTF-8, become '?'.
std::string utf8ToCp437(std::string_view utf8);
// Byte offset of the first character that does not map (or is not UTF-8); npos when all do.
std::size_t firstUnmappable(std::string_view utf8);
std::string cp437ToUtf8(std::string_view cp437);

} // namespace framework
