#include "ui/memedit/edt_text_code.h"

#include "framework/events/key_codes.h"
#include "ui/edit_panes.h"

namespace ui {

using namespace framework;

void TEdtTextCode::draw()
{
    constexpr int n = TMemEditData::kLineBytes;
    for (int line = 0; line < size.y; ++line) {
        TDrawBuffer b(size.x);
        b.moveChar(0, ' ', mapColor(lineColour(line)), size.x);
        for (int i = 0; i < n && line * n + i < model.loaded; ++i) {
            const int offset = line * n + i;
            b.moveChar(i, model.page[static_cast<std::size_t>(offset)], mapColor(byteColour(offset)), 1);
        }
        writeLine(0, line, size.x, 1, b);
    }
    setCursor(model.cursor % n, model.cursor / n);
}

bool TEdtTextCode::paneKey(std::uint16_t keyCode)
{
    switch (keyCode) {
    case kbLeft:
    case kbBack: model.byteLeft(); return true;
    case kbRight: model.byteRight(); return true;
    case kbHome: model.lineStart(); return true;
    case kbEnd: model.lineEnd(); return true;
    default: break;
    }
    const auto c = static_cast<std::uint8_t>(keyCode & 0xFF);
    if (c < 32 || c > 127)
        return false;
    model.store(c);
    putEvent(TEvent::key(kbCtrlD));
    return true;
}

void TEdtTextCode::press(TPoint local) { model.cursor = local.x + local.y * TMemEditData::kLineBytes; }

} // namespace ui
