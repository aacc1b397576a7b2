#include "ui/memedit/edt_hex_code.h"

#include "framework/events/key_codes.h"
#include "ui/edit_panes.h"
#include "ui/memedit/hex_digits.h"

#include <cctype>

namespace ui {

using namespace framework;

namespace {

constexpr int kByteColumns = 3;

} // namespace

std::uint8_t TEdtHexCode::separatorColour(int offset) const
{
    if (model.highlightOn)
        return model.highlighted(offset) && model.highlighted(offset + 1) ? kHighlight : kNormal;
    return lineColour(offset / TMemEditData::kLineBytes);
}

void TEdtHexCode::draw()
{
    constexpr int n = TMemEditData::kLineBytes;
    for (int line = 0; line < size.y; ++line) {
        TDrawBuffer b(size.x);
        b.moveChar(0, ' ', mapColor(lineColour(line)), size.x);
        for (int i = 0; i < n; ++i) {
            const int offset = line * n + i;
            if (offset >= model.loaded)
                break;
            const std::uint8_t v = model.page[static_cast<std::size_t>(offset)];
            const std::uint8_t colour = mapColor(byteColour(offset));
            b.moveChar(i * kByteColumns, hexDigitChar(v >> 4u), colour, 1);
            b.moveChar(i * kByteColumns + 1, hexDigitChar(v), colour, 1);
            if (i + 1 < n && offset + 1 < model.loaded)
                b.moveChar(i * kByteColumns + 2, i == n / 2 - 1 ? '-' : ' ', mapColor(separatorColour(offset)), 1);
        }
        writeLine(0, line, size.x, 1, b);
    }
    setCursor(model.cursor % n * kByteColumns + (highNibble_ ? 0 : 1), model.cursor / n);
}

bool TEdtHexCode::paneKey(std::uint16_t keyCode)
{
    switch (keyCode) {
    case kbLeft:
    case kbBack:
        if (highNibble_)
            model.byteLeft();
        highNibble_ = !highNibble_;
        return true;
    case kbRight:
        if (!highNibble_)
            model.byteRight();
        highNibble_ = !highNibble_;
        return true;
    case kbHome: model.lineStart(); return true;
    case kbEnd: model.lineEnd(); return true;
    default: break;
    }
    const auto c = static_cast<std::uint8_t>(keyCode & 0xFF);
    if (!std::isxdigit(c))
        return false;
    model.store(withHexDigit(model.page[static_cast<std::size_t>(model.cursor)], c, highNibble_));
    putEvent(TEvent::key(kbCtrlD));
    return true;
}

void TEdtHexCode::press(TPoint local)
{
    model.cursor = local.x / kByteColumns + local.y * TMemEditData::kLineBytes;
    highNibble_ = local.x % kByteColumns == 0;
}

} // namespace ui
