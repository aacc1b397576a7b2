/*
 * Joins a type letter and a sign-extended hex id into a key; type 1 with id 0x8000 gives
 * "Mffff8000", well inside the 16-byte buffer.
 */
#include "programmer/family/code_key.h"

#include <cstdio>

namespace programmer {

std::optional<std::string> makeCodeKey(int typeIndex, std::int16_t id)
{
    static constexpr char kLetters[] = "DMPFWNAX";
    if (typeIndex < 0 || typeIndex > 7)
        return std::nullopt;
    char key[16];
    std::snprintf(key, sizeof key, "%c%x", kLetters[typeIndex],
                  static_cast<unsigned>(static_cast<std::uint32_t>(static_cast<std::int32_t>(id))));
    return key;
}

} // namespace programmer
