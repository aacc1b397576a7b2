#pragma once
// Whole-file reads and safe replacing writes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace framework {

// The file's bytes, or nullopt with the reason in error.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::string& error);

// Writes to a temporary file in the same folder and renames it over path, so a failed
// write leaves the old file as it was.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

} // namespace framework
