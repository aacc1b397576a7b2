#include "ui/memedit/edt_addr.h"

#include "framework/events/key_codes.h"
#include "ui/edit_panes.h"
#include "ui/numeric/number_text.h"

#include <algorithm>

namespace ui {

using namespace framework;

namespace {

constexpr int kLastColumn = TMemEditData::kAddressDigits - 1;

} // namespace

void TEdtAddr::draw()
{
    for (int row = 0; row < size.y; ++row) {
        TDrawBuffer b(size.x);
        const std::uint8_t colour = mapColor(rowColor(row));
        b.moveChar(0, ' ', colour, size.x);
        const std::int64_t address = static_cast<std::int64_t>(model.top()) + row * TMemEditData::kLineBytes;
        if (address < model.size())
            b.moveStr(0, editAddressText(static_cast<std::uint32_t>(address), model.radix), colour);
        writeLine(0, row, size.x, 1, b);
    }
    setCursor(column_, model.cursor / TMemEditData::kLineBytes);
}

bool TEdtAddr::paneKey(std::uint16_t keyCode)
{
    if (moveDigitColumn(keyCode == kbBack ? kbLeft : keyCode, column_, TMemEditData::kAddressDigits))
        return true;
    const auto c = static_cast<char>(keyCode & 0xFF);
    if (!isRadixDigit(c, static_cast<unsigned>(model.radix)))
        return false;
    typeDigit(c);
    return true;
}

void TEdtAddr::typeDigit(char digit)
{
    const int row = model.cursor / TMemEditData::kLineBytes;
    const std::int64_t rowOffset = static_cast<std::int64_t>(row) * TMemEditData::kLineBytes;
    std::string text = editAddressText(static_cast<std::uint32_t>(model.top() + rowOffset), model.radix);
    text[static_cast<std::size_t>(column_)] = digit;
    const std::uint32_t address = readUnsigned(text, static_cast<unsigned>(model.radix)).value;
    column_ = std::min(column_ + 1, kLastColumn);
    model.setTop(static_cast<std::int64_t>(address) - rowOffset);
}

void TEdtAddr::press(TPoint local)
{
    column_ = std::clamp(local.x, 0, kLastColumn);
    model.cursor += (local.y - model.cursor / TMemEditData::kLineBytes) * TMemEditData::kLineBytes;
}

} // namespace ui
