#include "tools/rez/source_tokens.h"

#include "framework/streams/quoted_text.h"

#include <algorithm>
#include <charconv>

namespace tools {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error)
{
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "unterminated string";
                    return false;
                }
                const char c = line[i++];
                if (c == '"')
                    break;
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                if (i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                } else if (i + 2 < line.size() && line[i] == 'x' && hexDigit(line[i + 1]) >= 0 &&
                           hexDigit(line[i + 2]) >= 0) {
                    t.text += static_cast<char>(hexDigit(line[i + 1]) * 16 + hexDigit(line[i + 2]));
                    i += 3;
                } else {
                    error = "bad escape in string";
                    return false;
                }
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#')
                t.text += line[i++];
        }
        tokens.push_back(std::move(t));
    }
    return true;
}

std::optional<std::int64_t> parseNumber(std::string_view text)
{
    int base = 10;
    bool negative = false;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t v = 0;
    if (text.empty() || text.size() > 12 || hexDigit(text[0]) < 0 || (base == 10 && text[0] > '9'))
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -v : v;
}

bool appendHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

std::string sourceWord(std::string_view name)
{
    const bool bare = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '"' && c != '#';
    });
    return bare ? std::string(name) : framework::quotedText(name);
}

} // namespace tools
