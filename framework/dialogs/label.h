#pragma once
// A label for a control: its hot letter or a click focuses the control, and it lights
// up while the control has the focus.
#include "framework/dialogs/static_text.h"
#include "framework/views/view_ref.h"

namespace framework {

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string text, TView* link);
    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

private:
    void focusLink(TEvent& event);
    TViewRef<TView> link_;
    bool light_ = false;
};

} // namespace framework
