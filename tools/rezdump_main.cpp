// rezdump FILE [KEY]: prints a resource file's header, index and objects. Exits 1 when
// anything could not be read, after printing what could.
// rezdump --source FILE: prints a family file as the rezbuild source that builds it again.
// rezdump --bind FILE ID: binds the device of device-code ID (decimal or 0x hex) from a family
// file and prints each function's compiled code; exits 1 when the device is refused.
#include "framework/streams/file_bytes.h"
#include "tools/rez/bound_dump.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"
#include "tools/rez/source_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// By length: a dump is text, but nothing is cut at a NUL.
void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::optional<std::uint16_t> codeId(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || v > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

int dumpBound(const char* path, const char* idText)
{
    const auto id = codeId(idText);
    if (!id) {
        std::fprintf(stderr, "rezdump: device-code id %s is not a number from 0 to 0xffff\n", idText);
        return 2;
    }
    std::string error;
    const auto bytes = framework::readFileBytes(path, error);
    std::string out;
    if (!bytes || !tools::dumpBoundDevice(*bytes, path, *id, out, error)) {
        std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return 1;
    }
    print(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool source = argc == 3 && std::string(argv[1]) == "--source";
    const bool bind = argc == 4 && std::string(argv[1]) == "--bind";
    if (argc != 2 && argc != 3 && !bind) {
        std::fprintf(stderr, "usage: rezdump FILE [KEY] | rezdump --source FILE | rezdump --bind FILE ID\n");
        return 2;
    }
    tools::registerKnownClasses();
    if (bind)
        return dumpBound(argv[2], argv[3]);
    std::string error;
    const auto bytes = framework::readFileBytes(argv[source ? 2 : 1], error);
    if (!bytes) {
        std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return 1;
    }
    std::string out;
    if (source) {
        const bool ok = tools::dumpSource(*bytes, out, error);
        print(out);
        if (!ok)
            std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return ok ? 0 : 1;
    }
    const bool ok = tools::dumpResourceFile(*bytes, argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt, out);
    print(out);
    return ok ? 0 : 1;
}
