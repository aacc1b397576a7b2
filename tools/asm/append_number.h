#pragma once
// Appends one number, formatted by a printf format of one long long conversion.
#include <cstdio>
#include <string>

namespace tools {

inline void appendNumber(std::string& out, const char* format, long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

} // namespace tools
