#pragma once
// Splitting a rezbuild source line into words and quoted strings, reading numbers and hex
// byte runs, and printing a name so that the split gives it back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Token {
    std::string text;
    bool quoted = false;
};

// The line's tokens up to a '#' outside quotes; false with the reason on a bad string.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

// Decimal (optionally negative) or 0x hex; nullopt for anything else.
std::optional<std::int64_t> parseNumber(std::string_view text);

// Appends the bytes of a run of hex digit pairs; false when the run is not that.
bool appendHex(std::string_view text, std::vector<std::uint8_t>& bytes);

// The name as one token that reads back as exactly its bytes: a bare word when it is
// printable ASCII without blank, '"' or '#', else the quoted and escaped string.
std::string sourceWord(std::string_view name);

} // namespace tools
