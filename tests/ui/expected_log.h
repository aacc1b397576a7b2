#pragma once
// What the message log file holds for the lines "Line <from>" to "Line <to>".
#include <cstdio>
#include <string>

namespace ui_test {

inline std::string expectedLogLines(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "Line %03d", i);
        s += text + std::string("\r\n") + '\0';
    }
    return s;
}

} // namespace ui_test
