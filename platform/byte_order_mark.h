#pragma once
// Text files may start with the UTF-8 byte-order mark that some editors write; readers skip it.
#include <string_view>

namespace platform {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text after a UTF-8 byte-order mark at its start, or the whole text.
inline std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

} // namespace platform
