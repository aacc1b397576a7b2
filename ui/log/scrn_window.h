#pragma once
// "Run Time Viewer": the window at the top of the screen that holds the viewer with its
// two scroll bars, counts log calls for the screenful signal and times device commands.
#include "framework/views/window.h"
#include "platform/tick_clock.h"
#include "ui/log/scrn_viewer.h"

#include <string>

namespace ui {

class TScrnWindow : public framework::TWindow {
public:
    // The clock times the commands; the caller keeps it.
    explicit TScrnWindow(platform::TickClock& clock);

    void handleEvent(framework::TEvent& event) override;

    // Appends; answers 1 on every call that brings the call counter to height - 2.
    int appendLines(LogKind kind, const std::string& text);
    void putLineAt(std::int32_t index, LogKind kind, const std::string& text);
    void flushAll();
    void startTimer();
    // Logs the time since startTimer as hh:mm:ss.hh (a detail) and answers it in hundredths.
    std::int32_t logElapsed();

    TScrnViewer* viewer() const { return viewer_; }

private:
    platform::TickClock& clock_;
    TScrnViewer* viewer_ = nullptr;
    std::int16_t calls_ = 0;
};

namespace scrn_window_detail {
// The shared timer back at 0 (the module reset).
void resetTimer();
} // namespace scrn_window_detail

} // namespace ui
