#pragma once
// The memory editor run through its launcher on the in-memory terminal: a buffer, the caller's
// page start, the script of keys and clicks, and what the running editor shows and holds.
#include "ui_fixture.h"

#include "buffers/buffer.h"
#include "framework/dialogs/input_line.h"
#include "framework/events/key_codes.h"
#include "services/operator_services.h"
#include "tests/buffers/buffer_bytes.h"
#include "ui/edit_panes.h"
#include "ui/memedit/mem_edit_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace memedit_test {

using Bytes = std::vector<std::uint8_t>;

// Where the editor stands: (1,1) of the desktop, which starts below the menu line.
inline constexpr framework::TPoint kEditorOrigin{1, 2};
// Pane columns and first row inside the editor.
inline constexpr int kAddrX = 2, kHexX = 10, kTextX = 58, kPaneY = 3;

using testing_buffers::contents;
using ui::kbCtrlD;

// The texts of the lines of the dialog on top.
inline std::vector<std::string> linesShown()
{
    std::vector<std::string> out;
    if (auto* d = dynamic_cast<framework::TGroup*>(framework::TView::topView()))
        for (framework::TView* v : d->subviews())
            if (auto* line = dynamic_cast<framework::TInputLine*>(v))
                out.push_back(line->text());
    return out;
}

// 00, 01, ... FF repeating.
inline Bytes counting(std::int32_t size)
{
    Bytes out(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(i);
    return out;
}

struct Editor {
    ui_test::UiFixture f;
    buffers::TBuffer buffer;
    std::uint32_t top = 0;

    explicit Editor(std::int32_t size, const Bytes& data = {}) : buffer(size, 16)
    {
        const Bytes bytes = data.empty() ? counting(size) : data;
        buffer.write(bytes.data(), 0, static_cast<std::int32_t>(bytes.size()));
        buffer.modified = 0;
    }
    framework::MemoryDriver& term() { return f.h.term; }

    // Runs the editor through runMemEditDialog on the script the test put in, which must end
    // it; answers how it ended.
    std::uint16_t run(int blank = 0, std::uint16_t width = 1, int update = 1)
    {
        const std::uint16_t ended = f.services.runMemEditDialog(top, buffer, blank, width, update);
        EXPECT_TRUE(term().scriptDone());
        return ended;
    }
    // The script: keys, text, a click at a point of the editor, a check, Esc at the end.
    Editor& key(std::uint16_t code, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            term().key(code);
        return *this;
    }
    Editor& text(const std::string& s)
    {
        term().text(s);
        return *this;
    }
    Editor& click(int x, int y)
    {
        term().click({kEditorOrigin.x + x, kEditorOrigin.y + y});
        return *this;
    }
    Editor& check(std::function<void()> step)
    {
        term().call(std::move(step));
        return *this;
    }
    std::uint16_t runToEsc(int blank = 0, std::uint16_t width = 1, int update = 1)
    {
        key(framework::kbEsc);
        return run(blank, width, update);
    }

    // While the editor runs.
    static ui::TMemEditDialog& dialog()
    {
        auto* d = dynamic_cast<ui::TMemEditDialog*>(framework::TView::topView());
        if (d == nullptr)
            throw std::logic_error("the memory editor is not the view on top");
        return *d;
    }
    static const ui::TMemEditData& model() { return dialog().model(); }
    static std::int64_t cursorAddress() { return static_cast<std::int64_t>(model().top()) + model().cursor; }
    // Screen text and attributes at points of the editor.
    std::string at(int x, int y, int n) const
    {
        return f.h.term.rowText(kEditorOrigin.y + y).substr(static_cast<std::size_t>(kEditorOrigin.x + x), static_cast<std::size_t>(n));
    }
    std::uint8_t attr(int x, int y) const { return f.h.term.attrAt(kEditorOrigin.x + x, kEditorOrigin.y + y); }
    std::uint8_t hexAttr(int offset) const { return attr(kHexX + offset % 16 * 3, kPaneY + offset / 16); }
    std::uint8_t textAttr(int offset) const { return attr(kTextX + offset % 16, kPaneY + offset / 16); }
    // The screen cursor inside the editor.
    framework::TPoint cursor() const
    {
        const framework::TPoint c = f.h.term.cursor();
        return {c.x - kEditorOrigin.x, c.y - kEditorOrigin.y};
    }
    // The attribute of a pane colour (1 to 4).
    static std::uint8_t colour(std::uint8_t index) { return paneOf(kHexX)->mapColor(index); }
    static framework::TView* paneOf(int x)
    {
        for (framework::TView* v : dialog().subviews())
            if (v->origin == framework::TPoint{x, kPaneY})
                return v;
        throw std::logic_error("no pane at that column");
    }
};

} // namespace memedit_test
