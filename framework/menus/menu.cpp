#include "framework/menus/menu.h"

#include <cctype>
#include <utility>

namespace framework {

TMenuItem menuItem(std::string name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx, std::string param)
{
    return {std::move(name), command, keyCode, helpCtx, std::move(param), nullptr};
}

TMenuItem menuLine() { return {}; }

TMenuItem subMenu(std::string name, std::uint16_t helpCtx, TMenu menu, std::uint16_t keyCode)
{
    return {std::move(name), 0, keyCode, helpCtx, {}, std::make_shared<TMenu>(std::move(menu))};
}

char hotKey(const std::string& text)
{
    auto at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size())
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
}

} // namespace framework
