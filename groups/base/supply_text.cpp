#include "groups/base/supply_text.h"

#include <charconv>

namespace groups {

std::string supplyVoltsText(std::int32_t supply)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, supply / 100.0, std::chars_format::general, 3).ptr;
    return std::string(text, end);
}

} // namespace groups
