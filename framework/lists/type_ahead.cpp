/*
 * Collects typed characters into a prefix and finds the first item that begins with it, ignoring
 * case. The list is scanned from the start on each key, so it need not be sorted.
 */
#include "framework/lists/type_ahead.h"

#include "framework/events/key_codes.h"

#include <cctype>

namespace framework {

namespace {

bool startsWithUpper(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    // The casts matter because toupper is undefined for negative char values, which characters
    // above 127 can be.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

std::optional<std::int32_t> firstWithPrefix(std::string_view prefix, std::int32_t count,
                                            const TypeAhead::TextOf& textOf, const TypeAhead::Eligible& eligible)
{
    // An empty eligible function admits every item.
    for (std::int32_t i = 0; i < count; ++i)
        if ((!eligible || eligible(i, prefix)) && startsWithUpper(textOf(i), prefix))
            return i;
    return std::nullopt;
}

bool TypeAhead::isSearchKey(std::uint16_t keyCode)
{
    if (keyCode == kbBack)
        return true;
    std::uint8_t c = keyCode & 0xFF;
    // A blank stays the list's own key (it selects the focused item).
    return c > 0x20 && c != 0x7F;
}

std::optional<std::int32_t> TypeAhead::key(std::uint16_t keyCode, std::int32_t count, const TextOf& textOf,
                                           const Eligible& eligible)
{
    if (keyCode == kbBack) {
        if (prefix_.empty())
            return std::nullopt;
        prefix_.pop_back();
        // An empty prefix would match the first eligible item, so nothing is returned and the
        // focus stays.
        if (prefix_.empty())
            return std::nullopt;
        return firstWithPrefix(prefix_, count, textOf, eligible);
    }
    std::string longer = prefix_ + static_cast<char>(keyCode & 0xFF);
    auto found = firstWithPrefix(longer, count, textOf, eligible);
    // A character that leads nowhere is dropped: with "ab" typed and no item starting "abx", x
    // leaves the prefix at "ab".
    if (found)
        prefix_ = std::move(longer);
    return found;
}

} // namespace framework
