/*
 * Holds the single shared search state and the matching step that compares a search text with a
 * name.
 */
#include "programmer/devlib/library_state.h"

namespace programmer {

DevLibState& devLib()
{
    static DevLibState state;
    return state;
}

bool setSearchText(std::string_view text)
{
    if (text.size() > kMaxSearchText)
        return false;
    devLib().searchText = std::string(text);
    return true;
}

std::size_t consumedBy(std::string_view text, std::string_view name)
{
    std::size_t t = 0;
    // Unmatched name characters are skipped: text "27C" against "Am27c64" passes over A and m and
    // returns 3, the full length.
    for (char c : name) {
        if (t == text.size())
            break;
        const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        if (u == text[t])
            ++t;
    }
    return t;
}

} // namespace programmer
