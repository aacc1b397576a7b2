#pragma once
// A push button: it puts its command into the event queue, so the program's fetch
// sees it. A focused button acts as the default one.
#include "framework/views/view.h"

#include <string>

namespace framework {

inline constexpr std::uint8_t bfNormal = 0x00, bfDefault = 0x01, bfBroadcast = 0x04;

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string title, std::uint16_t command, std::uint8_t flags);

    void draw() override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    TPalette getPalette() const override;
    virtual void press();
    // Whether Enter presses this button now.
    bool actsAsDefault() const;

    std::string title;
    std::uint16_t command;
    std::uint8_t flags;
};

} // namespace framework
