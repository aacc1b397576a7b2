#include "tools/cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tools {

bool helpAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

int printHelp(const ToolUsage& tool)
{
    std::printf("usage: %s\n%s", tool.usage, tool.help);
    return 0;
}

int usageError(const ToolUsage& tool)
{
    std::fprintf(stderr, "usage: %s\n", tool.usage);
    return kExitUsage;
}

bool unknownOption(int argc, char** argv, std::initializer_list<std::string_view> known)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        bool found = false;
        for (std::string_view k : known)
            found = found || k == arg;
        if (!found)
            return true;
    }
    return false;
}

int failure(const ToolUsage& tool, const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s: %s\n", tool.name, file.c_str(), reason.c_str());
    return kExitFailure;
}

bool readInput(const std::string& path, std::string& bytes, std::string& reason)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, n);
    // A directory opens, and its first read fails with EISDIR.
    const int error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (error != 0) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t max)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > max)
        return std::nullopt;
    return v;
}

} // namespace tools
