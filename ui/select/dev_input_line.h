#pragma once
// The search line of "Select Device": whenever it has handled an event while focused and
// its text differs from the text it last searched for, it asks its dialog to search again.
#include "framework/dialogs/input_line.h"

#include <string>

namespace ui {

class TDevInputLine : public framework::TInputLine {
public:
    TDevInputLine(const framework::TRect& bounds, std::size_t limit);

    void handleEvent(framework::TEvent& event) override;
    // Shows text as the last search's text, so that it starts no search of its own.
    void showSearched(std::string_view text);

private:
    std::string searched_;
};

} // namespace ui
