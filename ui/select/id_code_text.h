#pragma once
// An ID code as the dialogs and the device window show it: four upper-case hexadecimal
// digits and "h".
#include <cstdint>
#include <cstdio>
#include <string>

namespace ui {

inline std::string idCodeText(std::uint16_t code)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04Xh", code);
    return buf;
}

} // namespace ui
