#pragma once
// Menu trees: items with a command, a key, a help context and a key text, separator
// lines, and submenus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

struct TMenu;

struct TMenuItem {
    std::string name; // '~' marks the hot letter; empty for a separator line
    std::uint16_t command = 0;
    std::uint16_t keyCode = 0;
    std::uint16_t helpCtx = 0;
    std::string param; // key text shown at the right
    std::shared_ptr<TMenu> subMenu;

    bool isLine() const { return name.empty(); }
};

struct TMenu {
    std::vector<TMenuItem> items;
};

TMenuItem menuItem(std::string name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx,
                   std::string param = {});
TMenuItem menuLine();
TMenuItem subMenu(std::string name, std::uint16_t helpCtx, TMenu menu, std::uint16_t keyCode = 0);

// The upper-case hot letter of a '~'-marked text; 0 when it has none.
char hotKey(const std::string& text);

} // namespace framework
