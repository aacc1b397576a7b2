/*
 * Compares names with patterns byte by byte, without recursion or allocation.
 */
#include "framework/filedlg/wildcard.h"

#include <cctype>

namespace framework {

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool matchWildcard(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*")
        return true;
    auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    // Greedy match with one back-track point: the last '*' seen.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    // On a mismatch the last '*' takes one more byte and matching resumes behind it. For "*ab" and
    // "aab", 'b' fails at n = 1, so mark becomes 1, and "ab" then matches from there. An earlier
    // '*' need not be tried again.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else
            return false;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace framework
