#include "ui/select/dev_info_pane.h"

#include "programmer/devlib/device_names.h"
#include "ui/commands.h"
#include "ui/select/device_notes.h"
#include "ui/select/id_code_text.h"

namespace ui {

using namespace framework;

namespace {

// Writes labels (tilde-marked) and values one after another along a row.
class RowWriter {
public:
    RowWriter(TDrawBuffer& b, std::uint8_t normal, std::uint8_t label) : b_(b), normal_(normal), label_(label) {}
    RowWriter& label(std::string_view s)
    {
        x_ += b_.moveCStr(x_, s, normal_, label_);
        return *this;
    }
    RowWriter& value(std::string_view s)
    {
        b_.moveStr(x_, s, normal_);
        x_ += static_cast<int>(s.size());
        return *this;
    }

private:
    TDrawBuffer& b_;
    std::uint8_t normal_;
    std::uint8_t label_;
    int x_ = 0;
};

} // namespace

TDevInfoPane::TDevInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette TDevInfoPane::getPalette() const { return {"\x1E\x13", 2}; }

void TDevInfoPane::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what != evBroadcast || event.message.command != UI_CMD_DEVICE_FOCUSED || event.message.infoPtr == nullptr)
        return;
    const auto& d = *static_cast<const programmer::TDevice*>(event.message.infoPtr);
    type = static_cast<std::uint16_t>(d.type);
    adapter = static_cast<std::uint16_t>(d.adapter);
    note = static_cast<std::uint16_t>(d.note);
    manCode = d.manCode;
    devCode = d.devCode;
    drawView();
}

void TDevInfoPane::draw()
{
    const std::uint8_t normal = mapColor(1);
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', normal, size.x);
    RowWriter row(b, normal, mapColor(2));
    row.label("~Type :~ ").value(programmer::deviceTypeName(type));
    if (adapter != 0)
        row.value(" ").label("~Adapter :~ ").value(programmer::adapterName(adapter));
    if (manCode != 0)
        row.value(" ").label("~Man. Code :~ ").value(idCodeText(manCode)).value(" ").label("~Dev. Code :~ ").value(idCodeText(devCode));
    writeLine(0, 0, size.x, 1, b);
    b.moveChar(0, ' ', normal, size.x);
    b.moveStr(1, shortDeviceNote(note), normal);
    writeLine(0, 1, size.x, 1, b);
}

} // namespace ui
