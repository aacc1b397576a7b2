#pragma once
// "Statistics": the rate of the last device command, the success and failure counts and
// the operation counter, with a " Reset " button. The counts show what they were at the
// last redraw.
#include "framework/dialogs/dialog.h"

#include <cstdint>

namespace ui {

struct StatCounts {
    std::uint32_t rate = 0;   // the last device command's duration in hundredths of a second
    std::uint32_t success = 0;
    std::uint32_t failure = 0;
    std::uint32_t opCount = 0;   // the programmer's operation counter, as last set
};

// The four counts in decimal; operations per hour in place of the rate, none for rate 0.
class TStatsView : public framework::TView {
public:
    TStatsView(const framework::TRect& bounds, const StatCounts& counts);
    void draw() override;
    framework::TPalette getPalette() const override;

private:
    const StatCounts& counts_;
};

class TStatisticBox : public framework::TDialog {
public:
    // At (59,14)-(80,22) of the desktop; movable only, no shadow.
    TStatisticBox();

    // UI_CMD_RESET_STATISTICS resets the counters.
    void handleEvent(framework::TEvent& event) override;
    framework::TPalette getPalette() const override;
    // Rate, success and failure to 0 (not the operation counter); redraws the counts.
    void resetCounters();

    StatCounts counts;

private:
    TStatsView* view_;
};

} // namespace ui
