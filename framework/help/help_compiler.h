#pragma once
// The help source (docs/help-format.md) to help file bytes. ".topic <ctx>[,<ctx>...]
// <title>" starts a topic; blank lines end paragraphs; lines that start with a blank
// are kept verbatim; "#" lines are comments; UTF-8 becomes code page 437.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework::help {

struct CompileError {
    int line = 0;
    std::string message;
};

std::optional<std::vector<std::uint8_t>> compileHelp(std::string_view source, CompileError& error);

} // namespace framework::help
