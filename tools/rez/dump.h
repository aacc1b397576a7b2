#pragma once
// The text form of a resource file that rezdump prints: the header, the index, then each
// object field by field as its class reads it (raw bytes in hex for classes not registered).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// Appends the dump of the file's bytes to out; false when anything could not be read
// (the text then ends with the error).
bool dumpResourceFile(const std::vector<std::uint8_t>& bytes, const std::optional<std::string>& key,
                      std::string& out);

} // namespace tools
