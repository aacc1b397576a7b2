#pragma once
// The colours of the cells of a row that capture-pane -e gave.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tmuxtest {

// The colours of one cell as capture-pane -e gives them.
struct Colours {
    std::string fg, bg, other;
    bool operator==(const Colours&) const = default;
};

// How a failed comparison shows a cell.
inline void PrintTo(const Colours& c, std::ostream* os) { *os << "{fg " << c.fg << ", bg " << c.bg << ", other " << c.other << "}"; }

// The cells of a row with escapes, in screen columns.
inline std::vector<Colours> cellColours(const std::string& row)
{
    std::vector<Colours> cells;
    Colours now;
    for (std::size_t i = 0; i < row.size();) {
        if (row.compare(i, 2, "\x1b[") == 0) {
            const std::size_t end = row.find('m', i);
            std::istringstream codes(row.substr(i + 2, end - i - 2));
            for (std::string code; std::getline(codes, code, ';');) {
                const int n = code.empty() ? 0 : std::stoi(code);
                if (n == 0)
                    now = {};
                else if (n == 38 || n == 48) {
                    std::string kind, value;
                    std::getline(codes, kind, ';');
                    std::getline(codes, value, ';');
                    (n == 38 ? now.fg : now.bg) = code + ";" + kind + ";" + value;
                } else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97))
                    now.fg = code;
                else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107))
                    now.bg = code;
                else
                    now.other += ";" + code;
            }
            i = end + 1;
            continue;
        }
        std::size_t n = 1;
        while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80)
            ++n;
        cells.push_back(now);
        i += n;
    }
    return cells;
}

} // namespace tmuxtest
