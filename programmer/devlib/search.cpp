/*
 * Prepares search text and gathers the vendors that match it, in library order. Only the letters a
 * to z change case, so other bytes pass unchanged, and the shown list is appended to, not cleared
 * first.
 */
#include "programmer/devlib/search.h"

#include <algorithm>

namespace programmer {

std::string normalizeSearchText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    return out;
}

void collectMatchingVendors(TVendorCollection& all, TVendorCollection& shown)
{
    bool matched = false;
    for (std::int32_t i = 0; i < all.count(); ++i) {
        TVendor& v = all.item(i);
        if (matched ? v.hasMatch() : v.match()) {
            matched = true;
            shown.insert(&v);
        }
    }
}

} // namespace programmer
