#include "ui/log/scrn_window.h"

#include "framework/events/key_codes.h"
#include "framework/views/commands.h"
#include "services/format_text.h"

#include <algorithm>
#include <limits>

namespace ui {

using namespace framework;

namespace {

// When startTimer last ran, shared by every run-time window.
std::uint64_t timerStart = 0;

} // namespace

TScrnWindow::TScrnWindow(platform::TickClock& clock)
    : TWindow({0, 0, 80, 14}, "Run Time Viewer", wnNoNumber), clock_(clock)
{
    flags = wfMove | wfGrow | wfZoom;
    state &= static_cast<std::uint16_t>(~sfShadow);
    TRect r = getExtent();
    r.grow(-1, -1);
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    viewer_ = new TScrnViewer(r, h, v);
    insert(viewer_);
}

void TScrnWindow::handleEvent(TEvent& event)
{
    TWindow::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        putEvent(TEvent::command(cmCancel));
        clearEvent(event);
    }
}

int TScrnWindow::appendLines(LogKind kind, const std::string& text)
{
    viewer_->appendLines(kind, text);
    if (++calls_ >= size.y - 2) {
        calls_ = 0;
        return 1;
    }
    return 0;
}

void TScrnWindow::putLineAt(std::int32_t index, LogKind kind, const std::string& text)
{
    viewer_->putLineAt(index, kind, text);
}

void TScrnWindow::flushAll() { viewer_->flushAll(); }

void TScrnWindow::startTimer() { timerStart = clock_.hundredths(); }

void scrn_window_detail::resetTimer() { timerStart = 0; }

std::int32_t TScrnWindow::logElapsed()
{
    const std::uint64_t now = clock_.hundredths();
    const std::uint64_t span = now > timerStart ? now - timerStart : 0;
    const auto e = static_cast<std::int32_t>(std::min<std::uint64_t>(span, std::numeric_limits<std::int32_t>::max()));
    appendLines(LogKind::Detail, ui::formatText("%02d:%02d:%02d.%02d", e / 360000, e % 360000 / 6000, e % 6000 / 100, e % 100));
    return e;
}

} // namespace ui
