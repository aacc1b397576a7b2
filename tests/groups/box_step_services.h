#pragma once
// The recording stand-in with one step that runs when the next box shows (a chip seated at the
// first Retry, say).
#include "services/testing/recording_operator_services.h"

#include <functional>
#include <utility>

namespace grouptest {

class BoxStepServices : public ui::RecordingOperatorServices {
public:
    std::function<void()> onBox;
    std::uint16_t messageBox(const std::string& text, std::uint16_t options) override
    {
        if (onBox)
            std::exchange(onBox, nullptr)();
        return RecordingOperatorServices::messageBox(text, options);
    }
};

} // namespace grouptest
