#include "ui/box/message_box.h"

#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "framework/views/std_texts.h"
#include "services/format_text.h"

#include <algorithm>
#include <array>

namespace ui {

using namespace framework;

namespace {

const TRect kFirstBox{15, 5, 65, 16};
TRect remembered = kFirstBox;

constexpr std::array<const char*, 4> kTitles{texts::kWarning, texts::kError, texts::kInformation, texts::kConfirm};
struct ButtonKind {
    const char* text;
    std::uint16_t command;
};
constexpr std::array<ButtonKind, 7> kButtons{{
    {texts::kYes, cmYes},
    {texts::kNo, cmNo},
    {texts::kOK, cmOK},
    {texts::kCancel, cmCancel},
    {"~R~etry", cmYes},
    {"~I~gnore", cmNo},
    {"~A~bort", cmCancel},
}};
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

// The box grown downward (then upward) within the desktop until the wrapped text fits.
TRect grownToFit(TRect r, const std::string& text)
{
    const int needed = static_cast<int>(wrapText(text, r.width() - 5).size());
    int extra = needed - (r.height() - 5);
    if (extra <= 0)
        return r;
    TDeskTop* desk = TProgram::deskTop.get();
    const int bottom = desk != nullptr ? desk->size.y : r.b.y + extra;
    r.b.y = std::min(r.b.y + extra, std::max(r.b.y, bottom));
    extra = needed - (r.height() - 5);
    if (extra > 0)
        r.a.y = std::max(0, r.a.y - extra);
    return r;
}

// The dialog ran (or not) and is destroyed; answers the command.
std::uint16_t runBox(TDialog* d)
{
    d->selectNext(false);
    std::uint16_t command = cmCancel;
    if (TProgram::application != nullptr && TProgram::deskTop)
        command = TProgram::deskTop->execView(d);
    return command;
}

} // namespace

std::uint16_t msgBoxAt(const TRect& bounds, const std::string& text, std::uint16_t options)
{
    const TRect shown = grownToFit(bounds, text);
    auto* d = new TDialog(shown, kTitles[options & 3]);
    const int w = shown.width();
    const int h = shown.height();
    d->insert(new TStaticText({3, 2, w - 2, h - 3}, text));
    int count = 0;
    for (int i = 0; i < 7; ++i)
        count += (options >> (8 + i)) & 1;
    int x = (w - (count * (kButtonWidth + kButtonGap) - kButtonGap)) / 2;
    for (int i = 0; i < 7; ++i) {
        if (!((options >> (8 + i)) & 1))
            continue;
        const auto& b = kButtons[static_cast<std::size_t>(i)];
        d->insert(new TButton({x, h - 3, x + kButtonWidth, h - 1}, b.text, b.command, bfNormal));
        x += kButtonWidth + kButtonGap;
    }
    const std::uint16_t command = runBox(d);
    // Where the operator left it, at the size asked for.
    const TPoint moved = d->origin - shown.a;
    remembered = TRect(bounds.a + moved, bounds.b + moved);
    TObject::destroy(d);
    return command;
}

std::uint16_t msgBoxAtF(const TRect& bounds, std::uint16_t options, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = ui::formatText(format, args);
    va_end(args);
    return msgBoxAt(bounds, text, options);
}

std::uint16_t msgBox(const std::string& text, std::uint16_t options) { return msgBoxAt(remembered, text, options); }

std::uint16_t msgBoxF(std::uint16_t options, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = ui::formatText(format, args);
    va_end(args);
    return msgBox(text, options);
}

void lastMsgBoxRect(TRect& out) { out = remembered; }

std::uint16_t askTextAt(const TRect& bounds, const std::string& title, const std::string& label, std::string& text,
                        std::uint8_t limit)
{
    auto* d = new TDialog(bounds, title);
    const int w = bounds.width();
    const int h = bounds.height();
    const int labelLen = cstrLen(label);
    auto* line = new TInputLine({4 + labelLen, 2, w - 3, 3}, limit);
    d->insert(line);
    d->insert(new TLabel({2, 2, 3 + labelLen, 3}, label, line));
    d->insert(new TButton({w - 24, h - 4, w - 14, h - 2}, texts::kOK, cmOK, bfDefault));
    d->insert(new TButton({w - 12, h - 4, w - 2, h - 2}, texts::kCancel, cmCancel, bfNormal));
    line->setText(text);
    const std::uint16_t command = runBox(d);
    if (command != cmCancel)
        text = line->text();
    TObject::destroy(d);
    return command;
}

std::uint16_t askText(const std::string& title, const std::string& label, std::string& text, std::uint8_t limit)
{
    TRect r(0, 0, 60, 8);
    if (TDeskTop* desk = TProgram::deskTop.get())
        r.move((desk->size.x - 60) / 2, (desk->size.y - 8) / 2);
    return askTextAt(r, title, label, text, limit);
}

namespace message_box_detail {
void resetRemembered() { remembered = kFirstBox; }
} // namespace message_box_detail

} // namespace ui
