#pragma once
// A dialog: a gray window whose modal run Esc cancels, Enter hands to the default
// button, and OK, Cancel, Yes and No end once its controls agree.
#include "framework/views/window.h"

namespace framework {

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string title);

    TPalette getPalette() const override;
    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
};

} // namespace framework
