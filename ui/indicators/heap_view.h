#pragma once
// The free-memory count at the right end of the status line, redrawn when it changes.
#include "framework/views/view.h"
#include "platform/free_memory.h"

#include <string>

namespace ui {

class THeapView : public framework::TView {
public:
    THeapView(const framework::TRect& bounds, platform::FreeMemoryQuery& memory);

    void draw() override;
    // Fills the text and answers the total: free RAM plus free swap in bytes, -1 for an
    // empty heap, -2 for a corrupt one.
    std::int64_t heapSize();
    // For the application's idle step.
    void update();

    const std::string& text() const { return text_; }

private:
    platform::FreeMemoryQuery& memory_;
    std::int64_t lastTotal_ = 0;
    std::string text_;
};

} // namespace ui
