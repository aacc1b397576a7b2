#pragma once
// The text form of a device bound from a family file: each kernel function as the code
// generator compiled it.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Reads the "Kernel" object of the family file's bytes, binds the device of device-code id into
// it and appends to out every defined function: its index, kind and length, then its listing
// (interpreted code) or its words in hex with their positions, eight a line (other kinds). False with the refusal or the read error in error.
bool dumpBoundDevice(const std::vector<std::uint8_t>& bytes, const std::string& path, std::uint16_t id,
                     std::string& out, std::string& error);

} // namespace tools
