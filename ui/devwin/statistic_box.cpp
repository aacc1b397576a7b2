#include "ui/devwin/statistic_box.h"

#include "framework/dialogs/button.h"
#include "ui/commands.h"
#include "ui/devwin/devwin_palette.h"
#include "ui/view_rows.h"

#include <string>

namespace ui {

using namespace framework;

namespace {

constexpr std::uint8_t kValue = 1, kLabel = 2;
constexpr int kValueColumn = 12;
constexpr double kHundredthsPerHour = 360000.0;

} // namespace

TStatsView::TStatsView(const TRect& bounds, const StatCounts& counts) : TView(bounds), counts_(counts) {}

TPalette TStatsView::getPalette() const { return kOwnerColors; }

void TStatsView::draw()
{
    static constexpr PlacedText kLabels[] = {
        {1, 0, "Times/hr.:"}, {2, 1, "Success :"}, {2, 2, "Failure :"}, {1, 3, "Op.Count :"}};
    ViewRows rows(*this);
    rows.put(kLabels, kLabel);
    if (counts_.rate != 0)
        rows.put(kValueColumn, 0, std::to_string(static_cast<std::uint32_t>(kHundredthsPerHour / counts_.rate)), kValue);
    rows.put(kValueColumn, 1, std::to_string(counts_.success), kValue);
    rows.put(kValueColumn, 2, std::to_string(counts_.failure), kValue);
    rows.put(kValueColumn, 3, std::to_string(counts_.opCount), kValue);
    rows.write();
}

TStatisticBox::TStatisticBox() : TDialog({59, 14, 80, 22}, "Statistics")
{
    flags = wfMove;
    state &= static_cast<std::uint16_t>(~sfShadow);
    view_ = new TStatsView({1, 1, 20, 5}, counts);
    insert(view_);
    insert(new TButton({3, 5, 17, 7}, " Reset ", UI_CMD_RESET_STATISTICS, bfDefault));
}

TPalette TStatisticBox::getPalette() const { return kDevWinPalette; }

void TStatisticBox::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
    if (event.what == evCommand && event.message.command == UI_CMD_RESET_STATISTICS) {
        resetCounters();
        clearEvent(event);
    }
}

void TStatisticBox::resetCounters()
{
    counts.rate = 0;
    counts.success = 0;
    counts.failure = 0;
    view_->drawView();
}

} // namespace ui
