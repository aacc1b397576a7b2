#pragma once
// The time of day at the right end of the title line, redrawn when the second changes.
#include "framework/views/view.h"
#include "platform/tick_clock.h"

#include <string>

namespace ui {

class TClockView : public framework::TView {
public:
    TClockView(const framework::TRect& bounds, platform::TickClock& clock);

    void draw() override;
    // For the application's idle step: the clock's wall time, local, as HH:MM:SS.
    void update();

    const std::string& text() const { return current_; }

private:
    platform::TickClock& clock_;
    std::string last_ = "        ";
    std::string current_ = "        ";
};

} // namespace ui
