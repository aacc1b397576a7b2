#pragma once
// Whole-file reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// The file's bytes, or nullopt with the reason in error.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::string& error);

} // namespace framework
