#pragma once
// The view sink over a test program on the in-memory terminal, with a fake clock and
// speaker. Each one starts the ui layer afresh, so every case of a table sees the same start.
// Beside it the small helpers the ui tests share: boxes, buttons, the file name line, bytes.
#include "tests/framework/test_app.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/static_text.h"
#include "framework/filedlg/file_dialog.h"
#include "platform/speaker.h"
#include "ui/box/message_box.h"
#include "ui/module_state.h"
#include "ui/sink/view_operator_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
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

// Types text into the running file dialog's name line, over what it holds.
inline framework::MemoryDriver& typeFileName(framework::MemoryDriver& term, std::string_view text)
{
    return term
        .call([] {
            auto* d = dynamic_cast<framework::TFileDialog*>(framework::TView::topView());
            ASSERT_NE(d, nullptr);
            d->fileName()->select();
            d->fileName()->selectAll(true);
        })
        .text(text);
}

// A rectangle as "(ax,ay)-(bx,by)".
inline std::string rectText(const framework::TRect& r)
{
    return "(" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" + std::to_string(r.b.x) + "," +
           std::to_string(r.b.y) + ")";
}

using Bytes = std::vector<std::uint8_t>;

inline Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Bytes of a seeded generator: the same seed, the same bytes.
inline Bytes randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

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
