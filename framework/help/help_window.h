#pragma once
// The help window: a modal cyan window over one topic, wrapped to its interior and
// wrapped again when it is resized; Esc and the close icon end it with Cancel.
#include "framework/help/help_file.h"
#include "framework/scroll/scroller.h"
#include "framework/views/window.h"

namespace framework {

class THelpViewer : public TScroller {
public:
    THelpViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, help::Topic topic);
    void draw() override;
    void changeBounds(const TRect& bounds) override;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void layout();
    help::Topic topic_;
    std::vector<std::string> lines_;
};

class THelpWindow : public TWindow {
public:
    static constexpr const char* kNoHelp = "No help is available for this context.";

    THelpWindow(THelpFile* helpFile, std::uint16_t context);
    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
    THelpViewer* viewer() const { return viewer_; }

private:
    bool fileValid_;
    THelpViewer* viewer_;
};

} // namespace framework
