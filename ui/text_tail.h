#pragma once
// The end of a text given a room of so many cells: a long file name shows its last characters.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ui {

inline std::string_view textTail(std::string_view text, int room)
{
    const auto shown = static_cast<std::size_t>(std::max(room, 0));
    return text.substr(text.size() > shown ? text.size() - shown : 0);
}

} // namespace ui
