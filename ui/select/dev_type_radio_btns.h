#pragma once
// The type buttons of "Select Device": a change of value asks the dialog to search again.
#include "framework/dialogs/cluster.h"

namespace ui {

class TDevTypeRadioBtns : public framework::TRadioButtons {
public:
    // "~A~ll", "~E~PROM", "~P~ROM", "P~L~D", "~M~PU": the library's type filter values 0 to 4.
    explicit TDevTypeRadioBtns(const framework::TRect& bounds);
    void handleEvent(framework::TEvent& event) override;
};

} // namespace ui
