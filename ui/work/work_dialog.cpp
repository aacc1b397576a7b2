#include "ui/work/work_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/events/key_codes.h"
#include "framework/views/commands.h"

namespace ui {

using namespace framework;

const TRect TWorkDialog::kFirstRect{17, 6, 63, 15};
TRect TWorkDialog::remembered = TWorkDialog::kFirstRect;

TWorkDialog::TWorkDialog(const std::string& aTitle, bool withCancel)
    : TDialog(remembered, aTitle)
{
    flags &= static_cast<std::uint8_t>(~wfMove);
    bar_ = new TBarChart({2, 2});
    insert(bar_);
    if (withCancel) {
        cancelButton_ = new TButton(cancelRect_, " ~C~ancel ", cmCancel, bfDefault);
        insert(cancelButton_);
    }
}

void TWorkDialog::handleEvent(TEvent& event)
{
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmCancel:
            cancel_ = 1;
            [[fallthrough]];
        case cmOK:
        case cmYes:
        case cmNo:
            if (state & sfModal)
                endModal(event.message.command);
            clearEvent(event);
            return;
        default:
            break;
        }
    }
    // Esc comes back as Cancel and Enter as the default broadcast.
    TDialog::handleEvent(event);
}

void TWorkDialog::shutDown()
{
    remembered = getBounds();
    TDialog::shutDown();
}

void TWorkDialog::addNextButton()
{
    if (nextButton_ != nullptr || cancelButton_ == nullptr)
        return;
    TRect r = cancelRect_;
    r.move(-8, 0);
    nextButton_ = new TButton(r, " ~N~ext ", cmOK, bfNormal);
    insert(nextButton_);
    r.move(14, 0);
    cancelButton_->locate(r);
    flags |= wfMove;
}

void TWorkDialog::finish()
{
    for (TButton** b : {&cancelButton_, &nextButton_}) {
        if (*b != nullptr) {
            remove(*b);
            TObject::destroy(*b);
            *b = nullptr;
        }
    }
    auto* ok = new TButton(cancelRect_, "  ~O~k  ", cmOK, bfDefault);
    insert(ok);
    ok->select();
    cancel_ = 1;
    flags |= wfMove;
}

} // namespace ui
