#include "ui/fuseedit/log_fill_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/label.h"
#include "framework/views/commands.h"
#include "ui/numeric/num_input_line.h"

#include <array>

namespace ui {

using namespace framework;

namespace {

// 12 characters a line.
constexpr std::size_t kLineLimit = 13;

} // namespace

TLogFillDialog::TLogFillDialog(std::uint32_t radix, std::uint32_t fuseCount)
    : TDialog({0, 0, 34, 13}, "Fill Buffer")
{
    options |= ofCentered;
    helpCtx = kHelpContext;
    const std::uint32_t last = fuseCount > 0 ? fuseCount - 1 : 0;
    from_ = new TNumInputLine({16, 2, 26, 3}, kLineLimit, radix, last, 0);
    insert(from_);
    insert(new TLabel({2, 2, 16, 3}, "~F~rom Address", from_));
    to_ = new TNumInputLine({16, 4, 26, 5}, kLineLimit, radix, last, 0);
    insert(to_);
    insert(new TLabel({2, 4, 14, 5}, "~T~o Address", to_));
    pattern_ = new TRadioButtons({12, 6, 30, 8}, {"[X] Intact", "[-] Blown"});
    insert(pattern_);
    insert(new TLabel({2, 6, 11, 7}, "~P~attern", pattern_));
    insert(new TButton({6, 9, 16, 11}, "  ~O~k   ", cmOK, bfDefault));
    insert(new TButton({18, 9, 28, 11}, "Cancel ", cmCancel, bfNormal));
    from_->select();
}

LogFillRecord TLogFillDialog::getRecord() { return {from_->recordValue(), to_->recordValue(), pattern_->value}; }

void TLogFillDialog::setRecord(const LogFillRecord& record)
{
    from_->setRecordValue(record.from);
    to_->setRecordValue(record.to);
    const std::array<std::uint8_t, 2> value{static_cast<std::uint8_t>(record.pattern), static_cast<std::uint8_t>(record.pattern >> 8)};
    pattern_->setData(value);
}

} // namespace ui
