// rezdump FILE [KEY]: prints a resource file's header, index and objects. Exits 1 when
// anything could not be read, after printing what could.
// rezdump --source FILE: prints a family file as the rezbuild source that builds it again.
// rezdump --bind FILE ID: binds the device of device-code ID (decimal or 0x hex) from a family
// file and prints each function's compiled code; exits 1 when the device is refused.
// rezdump --devices LIBRARY [TEXT]: lists the devices of a device library, or those the device
// selection lists for TEXT.
#include "framework/streams/file_bytes.h"
#include "tools/cli/command_line.h"
#include "tools/rez/bound_dump.h"
#include "tools/rez/device_listing.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"
#include "tools/rez/source_dump.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr tools::ToolUsage kTool = {
    "rezdump", "rezdump FILE [KEY] | rezdump --source FILE | rezdump --bind FILE ID | rezdump --devices LIBRARY [TEXT]",
    "  FILE [KEY]          the header, the index and every object (or only KEY's) field by field\n"
    "  --source FILE       a family file as the rezbuild source that builds it again\n"
    "  --bind FILE ID      binds device-code ID (decimal or 0x hex) and lists each function's code\n"
    "  --devices LIBRARY [TEXT]\n"
    "                      one line a device: vendor, name, type, size, data width, family index\n"
    "                      and file, adapter, manufacturer and device codes; with TEXT only the\n"
    "                      devices Select Device lists for it. Family files are read beside LIBRARY.\n"
    "Exits 1 when anything could not be read, after printing what could.\n"};

// By length: a dump is text, but nothing is cut at a NUL.
void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::optional<std::vector<std::uint8_t>> readInput(const char* path)
{
    std::string bytes, reason;
    if (!tools::readInput(path, bytes, reason)) {
        tools::failure(kTool, path, reason);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

int report(bool ok, const std::string& out, const std::string& error)
{
    print(out);
    if (!ok)
        std::fprintf(stderr, "rezdump: %s\n", error.c_str());
    return ok ? 0 : tools::kExitFailure;
}

int dumpBound(const char* path, const char* idText)
{
    const auto id = tools::parseNumber(idText, 0xFFFF);
    if (!id) {
        std::fprintf(stderr, "rezdump: device-code id %s is not a number from 0 to 0xffff\n", idText);
        return tools::kExitUsage;
    }
    const auto bytes = readInput(path);
    if (!bytes)
        return tools::kExitFailure;
    std::string out, error;
    const bool ok = tools::dumpBoundDevice(*bytes, path, static_cast<std::uint16_t>(*id), out, error);
    return report(ok, ok ? out : std::string(), error);
}

int listDevices(const char* path, const std::optional<std::string>& text)
{
    const auto bytes = readInput(path);
    if (!bytes)
        return tools::kExitFailure;
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (!dir.empty())
        dir += '/';
    std::string out, error;
    return report(tools::listDevices(*bytes, text, dir, out, error), out, error);
}

} // namespace

int main(int argc, char** argv)
{
    if (tools::helpAsked(argc, argv))
        return tools::printHelp(kTool);
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool source = mode == "--source" && argc == 3;
    const bool bind = mode == "--bind" && argc == 4;
    const bool devices = mode == "--devices" && (argc == 3 || argc == 4);
    const bool plain = mode.rfind("-", 0) != 0 && (argc == 2 || argc == 3);
    if (!(source || bind || devices || plain) || tools::unknownOption(argc, argv, {"--source", "--bind", "--devices"}))
        return tools::usageError(kTool);
    tools::registerKnownClasses();
    if (bind)
        return dumpBound(argv[2], argv[3]);
    if (devices)
        return listDevices(argv[2], argc == 4 ? std::optional<std::string>(argv[3]) : std::nullopt);
    const auto bytes = readInput(argv[source ? 2 : 1]);
    if (!bytes)
        return tools::kExitFailure;
    std::string out, error;
    if (source)
        return report(tools::dumpSource(*bytes, out, error), out, error);
    const bool ok = tools::dumpResourceFile(*bytes, argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt, out);
    print(out);
    if (ok)
        return 0;
    // The dump ends with the error that stopped it; stderr names it too.
    const std::size_t at = out.rfind("error: ");
    const std::string reason = at == std::string::npos ? "cannot be read" : out.substr(at + 7, out.find('\n', at) - at - 7);
    return tools::failure(kTool, argv[1], reason);
}
