#pragma once
// The view sink over a test program on the in-memory terminal, with a fake clock and
// speaker. Each one starts the ui layer afresh, so every case of a table sees the same start.
#include "tests/framework/test_app.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/static_text.h"
#include "platform/speaker.h"
#include "ui/box/message_box.h"
#include "ui/module_state.h"
#include "ui/sink/view_operator_services.h"

#include <ostream>
#include <string>
#include <vector>

namespace ui_test {

struct UiFixture {
    framework::test::Harness h;
    platform::FakeSpeaker speaker;
    ui::ViewOperatorServices services{h.clock, speaker};

    UiFixture() { ui::resetModuleState(); }
    framework::TDeskTop* desk() { return h.desk(); }
    // The run-time window, made and inserted as the application does.
    ui::TScrnWindow* insertedRunWindow()
    {
        openRunViewer();
        desk()->insert(services.runWindow());
        return services.runWindow();
    }
};

// The buttons of a group in insertion order.
inline std::vector<framework::TButton*> buttonsOf(const framework::TGroup* g)
{
    std::vector<framework::TButton*> out;
    for (framework::TView* v : g->subviews())
        if (auto* b = dynamic_cast<framework::TButton*>(v))
            out.push_back(b);
    return out;
}

// The title and text of the box on top of the screen, read while it runs.
struct ShownBox {
    std::string title;
    std::string text;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

inline void PrintTo(const ShownBox& b, std::ostream* os) { *os << b.title << ": \"" << b.text << '"'; }

inline ShownBox topBox()
{
    ShownBox box;
    if (auto* w = dynamic_cast<framework::TWindow*>(framework::TView::topView())) {
        box.title = w->title;
        for (framework::TView* v : w->subviews())
            if (auto* s = dynamic_cast<framework::TStaticText*>(v))
                box.text = s->getText();
    }
    return box;
}

} // namespace ui_test
