#include "buffers/file_utils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
std::string& homeDirectory()
{
    static std::string dir;
    return dir;
}
} // namespace

int fileExists(const std::string& name)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec))
        return 0;
    std::ifstream in(name, std::ios::binary);
    return in.good() ? 1 : 0;
}

std::int64_t streamLength(std::istream& in)
{
    in.seekg(0, std::ios::end);
    return static_cast<std::int64_t>(in.tellg());
}

std::int64_t fileLength(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return -1;
    return streamLength(in);
}

void stripNonPrintable(std::string& text)
{
    std::erase_if(text, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 33 || u > 127;
    });
}

void setHomeDir(const std::string& dir)
{
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal().string();
    if (absolute.empty() || absolute.back() != '/')
        absolute += '/';
    homeDirectory() = absolute;
}

const std::string& homeDir() { return homeDirectory(); }

void addHomeDir(std::string& name) { name.insert(0, homeDirectory()); }

int readTextLine(std::string& text, std::size_t limit, std::istream& in)
{
    text.clear();
    std::streambuf* buf = in.rdbuf();
    int c = -1;
    while (text.size() < limit) {
        c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            c = -1;
            break;
        }
        if ((c == '\r' || c == '\n') && !text.empty())
            break;
        text += static_cast<char>(c);
    }
    stripNonPrintable(text);
    return c;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int hexByte(const char*& p)
{
    const int hi = hexDigit(p[0]);
    const int lo = hi < 0 ? -1 : hexDigit(p[1]);
    p += 2;
    return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
}
