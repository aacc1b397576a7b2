#include "ui/indicators/clock_view.h"

#include "ui/view_rows.h"

#include <cstdio>
#include <ctime>

namespace ui {

namespace {

// The title line's colour of the owner's palette.
constexpr std::uint8_t kColor = 5;

} // namespace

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
    ViewRows rows(*this, kColor);
    rows.put(0, 0, current_, kColor);
    rows.write();
}

} // namespace ui
