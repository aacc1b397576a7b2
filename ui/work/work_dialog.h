#pragma once
// The progress dialog of long operations: a bar chart, a Cancel button on request and,
// when offered, a Next button. It opens where the last one was left.
#include "framework/dialogs/dialog.h"
#include "ui/work/bar_chart.h"

#include <cstdint>
#include <string>

namespace framework {
class TButton;
}

namespace ui {

class TWorkDialog : public framework::TDialog {
public:
    TWorkDialog(const std::string& aTitle, bool withCancel);

    void handleEvent(framework::TEvent& event) override;
    void shutDown() override;

    void advance() { bar_->step(); }
    void advanceBy(std::int32_t n) { bar_->stepBy(n); }
    void setRange(std::int32_t aTotal, std::int32_t aCurrent, std::int32_t aStep) { bar_->setRange(aTotal, aCurrent, aStep); }
    void setPos(std::int32_t n) { bar_->setPos(n); }
    // " ~N~ext " left of Cancel, which moves right; the dialog becomes movable.
    void addNextButton();
    // One default "  ~O~k  " in place of Cancel and Next; the cancel flag is set.
    void finish();

    std::uint32_t cancelled() const { return cancel_; }
    TBarChart* bar() const { return bar_; }

    // The rectangle the next work dialog opens on.
    static framework::TRect remembered;
    static const framework::TRect kFirstRect;

private:
    std::uint32_t cancel_ = 0;
    framework::TRect cancelRect_{17, 6, 29, 8};
    framework::TButton* cancelButton_ = nullptr;
    framework::TButton* nextButton_ = nullptr;
    TBarChart* bar_ = nullptr;
};

} // namespace ui
