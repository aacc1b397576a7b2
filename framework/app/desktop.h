#pragma once
// The desktop: a patterned background under the windows; F8 (next) brings the next
// window forward.
#include "framework/views/group.h"

namespace framework {

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, std::uint8_t pattern);
    void draw() override;
    TPalette getPalette() const override;

private:
    std::uint8_t pattern_;
};

class TDeskTop : public TGroup {
public:
    static constexpr std::uint8_t kDefaultPattern = 0xB0;
    explicit TDeskTop(const TRect& bounds);
    void handleEvent(TEvent& event) override;
    TBackground* background = nullptr;
};

} // namespace framework
