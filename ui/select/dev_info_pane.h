#pragma once
// The info pane of "Select Device": type, adapter and ID codes of the focused device on
// its first row, the device's short note on its second. It keeps copies, taken from each
// UI_CMD_DEVICE_FOCUSED broadcast.
#include "framework/views/view.h"
#include "programmer/devlib/device.h"

namespace ui {

class TDevInfoPane : public framework::TView {
public:
    explicit TDevInfoPane(const framework::TRect& bounds);

    void draw() override;
    void handleEvent(framework::TEvent& event) override;
    // The dialog's info-pane colour, and its input-line colour for the labels.
    framework::TPalette getPalette() const override;

    std::uint16_t type = 0;
    std::uint16_t adapter = 0;
    std::uint16_t note = 0;
    std::uint16_t manCode = 0;
    std::uint16_t devCode = 0;
};

} // namespace ui
