#pragma once
// What every command-line tool does the same way: -h and --help print the usage and help on
// stdout (exit 0); an unknown option or a wrong argument count prints the one usage line on
// stderr (exit 2); a failure prints "<tool>: <file>: <reason>" on stderr (exit 1).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

struct ToolUsage {
    const char* name;   // "rezdump"
    const char* usage;  // the one usage line, without "usage: " and the line end
    const char* help;   // what --help prints after the usage line
};

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// -h or --help anywhere on the command line.
bool helpAsked(int argc, char** argv);
// The usage line and the help on stdout; 0.
int printHelp(const ToolUsage& tool);
// The usage line on stderr; kExitUsage.
int usageError(const ToolUsage& tool);
// An argument that starts with "-" (and is more than "-") and is not among known.
bool unknownOption(int argc, char** argv, std::initializer_list<std::string_view> known);
// "<tool>: <file>: <reason>" on stderr; kExitFailure.
int failure(const ToolUsage& tool, const std::string& file, const std::string& reason);

// The whole file; false with the system's reason (missing, a directory, permission denied).
bool readInput(const std::string& path, std::string& bytes, std::string& reason);
// A number in decimal or with 0x in hex, from 0 to max: it starts with a digit (no sign, no
// space) and nothing follows it.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t max);

} // namespace tools
