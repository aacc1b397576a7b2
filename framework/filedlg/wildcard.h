#pragma once
// File-name wildcards: '*' any run of characters, '?' one character, ASCII case
// ignored; "*.*" is every name, with a dot or without.
#include <string_view>

namespace framework {

bool hasWildcard(std::string_view text);
bool matchWildcard(std::string_view pattern, std::string_view name);

} // namespace framework
