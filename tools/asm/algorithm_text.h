#pragma once
// Algorithm code as text: the assembler (text to stored source bytes), the disassembler
// (stored bytes to text that assembles back to the same bytes) and the listing of compiled
// run-time words.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The family's "DefineName" entries (_BUF_, _VAR_, _FUN_ names) by name; nullopt: not defined.
using NameLookup = std::function<std::optional<std::int16_t>(std::string_view)>;

// Assembles the lines of text; firstLine numbers the first one in error texts. On error,
// error is "file:line: reason" and out is left as it was.
bool assembleAlgorithm(std::string_view text, const std::string& file, int firstLine, const NameLookup& names,
                       std::vector<std::uint8_t>& out, std::string& error);

// One line per source op, indented by structure; bytes no op can take are written as db.
std::string disassembleAlgorithm(const std::uint8_t* bytes, std::size_t length);

// The words after the word count, one run-time instruction a line.
std::string listAlgorithm(const std::uint16_t* words, std::size_t count);

} // namespace tools
