#include "ui/log/scrn_viewer.h"

#include "ui/log/msg_log.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace ui {

using namespace framework;

namespace {

std::vector<std::string> splitPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            pieces.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

std::size_t longest(const std::vector<std::string>& pieces)
{
    std::size_t n = 0;
    for (const auto& p : pieces)
        n = std::max(n, p.size());
    return n;
}

} // namespace

TScrnViewer::TScrnViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v) : TScroller(bounds, h, v)
{
    growMode = gfGrowHiX | gfGrowHiY;
}

TScrnViewer::~TScrnViewer() { flushAll(); }

void TScrnViewer::shutDown()
{
    flushAll();
    TScroller::shutDown();
}

TPalette TScrnViewer::getPalette() const { return {"\x01\x02\x06\x07", 4}; }

void TScrnViewer::draw()
{
    const std::uint8_t blank = mapColor(static_cast<std::uint8_t>(LogKind::Detail));
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', blank, size.x);
        const std::int32_t i = delta.y + y;
        if (i >= 0 && i < lines_.count()) {
            const TLine* line = lines_.line(i);
            const auto from = static_cast<std::size_t>(std::max(0, delta.x));
            if (from < line->text.size()) {
                const std::string_view shown = std::string_view(line->text).substr(from, static_cast<std::size_t>(size.x));
                b.moveStr(0, shown, mapColor(static_cast<std::uint8_t>(line->kind)));
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TScrnViewer::appendLines(LogKind kind, const std::string& text)
{
    const auto pieces = splitPieces(text);
    for (const auto& p : pieces)
        lines_.insertOwned(std::make_unique<TLine>(kind, p));
    if (lines_.count() > kMaxLines)
        moveToFile(lines_.count() - kKeptLines);
    showLines(longest(pieces));
}

void TScrnViewer::putLineAt(std::int32_t index, LogKind kind, const std::string& text)
{
    // The mass-production screen writes a few rows; an index past the bound is refused.
    if (index < 0 || index > kMaxLines)
        return;
    while (lines_.count() < index)
        lines_.insertOwned(std::make_unique<TLine>(LogKind::Detail, std::string()));
    const auto pieces = splitPieces(text);
    for (const auto& p : pieces) {
        if (index < lines_.count()) {
            TLine* line = lines_.line(index);
            line->kind = kind;
            line->text = p;
        } else {
            lines_.insertOwned(std::make_unique<TLine>(kind, p));
        }
        ++index;
    }
    showLines(longest(pieces));
}

void TScrnViewer::flushAll() { moveToFile(lines_.count()); }

void TScrnViewer::moveToFile(std::int32_t count)
{
    if (count <= 0)
        return;
    std::vector<std::string_view> out;
    for (std::int32_t i = 0; i < count; ++i)
        out.emplace_back(lines_.line(i)->text);
    appendToMsgLog(out);
    for (std::int32_t i = 0; i < count; ++i)
        lines_.atFree(0);
}

void TScrnViewer::showLines(std::size_t longestPiece)
{
    const int width = std::max(limit.x, static_cast<int>(std::min<std::size_t>(longestPiece, INT_MAX)));
    setLimit(width, lines_.count());
    if (lines_.count() > delta.y + size.y)
        scrollTo(delta.x, lines_.count() - size.y);
    drawView();
}

} // namespace ui
