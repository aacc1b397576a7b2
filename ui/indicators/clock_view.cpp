#include "ui/indicators/clock_view.h"

#include <cstdio>
#include <ctime>

namespace ui {

TClockView::TClockView(const framework::TRect& bounds, platform::TickClock& clock) : TView(bounds), clock_(clock) {}

void TClockView::update()
{
    const std::time_t now = static_cast<std::time_t>(clock_.wallSeconds());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return;
    // Characters 11 to 18 of ctime's "Www Mmm dd hh:mm:ss yyyy".
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    current_ = text;
    if (current_ != last_) {
        drawView();
        last_ = current_;
    }
}

void TClockView::draw()
{
    framework::TDrawBuffer b(size.x);
    const std::uint8_t color = mapColor(5);
    b.moveChar(0, ' ', color, size.x);
    b.moveStr(0, current_, color);
    writeLine(0, 0, size.x, 1, b);
}

} // namespace ui
