#pragma once
// Type-ahead over a list: typed characters extend a prefix, Backspace shortens it, and
// the first item in list order whose upper-cased text starts with the upper-cased prefix
// is the match. A character that matches nothing is dropped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

class TypeAhead {
public:
    using TextOf = std::function<std::string(std::int32_t)>;
    // Which items a search with this prefix may land on; all when empty.
    using Eligible = std::function<bool(std::int32_t, std::string_view prefix)>;

    // A key of the search: a printable character or Backspace.
    static bool isSearchKey(std::uint16_t keyCode);
    // Applies such a key; answers the item to focus, or nothing to keep the focus.
    std::optional<std::int32_t> key(std::uint16_t keyCode, std::int32_t count, const TextOf& textOf,
                                    const Eligible& eligible = {});
    void clear() { prefix_.clear(); }
    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
};

// The first item in 0..count-1 whose text starts with prefix, both upper-cased.
std::optional<std::int32_t> firstWithPrefix(std::string_view prefix, std::int32_t count,
                                            const TypeAhead::TextOf& textOf, const TypeAhead::Eligible& eligible);

} // namespace framework
