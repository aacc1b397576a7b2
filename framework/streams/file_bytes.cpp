/*
 * Loads a whole file in chunks of up to 64 KB until fread gives nothing more, so the size need not
 * be known beforehand.
 */
#include "framework/streams/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace framework {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread gives 0 both at the end and on an error; ferror tells them apart and needs f still
    // open.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        error = "cannot read \"" + path + "\"";
        return std::nullopt;
    }
    return bytes;
}

} // namespace framework
