/*
 * Shows one help topic as scrollable lines. The window fetches the topic while it is being built
 * and hands it to the viewer, whose layout() turns it into lines_ for the current width and sets
 * the scroll limits; draw() then only picks the part that delta points at. The viewer keeps the
 * topic itself, because each resize builds the lines anew from it.
 */
#include "framework/help/help_window.h"

#include "framework/dialogs/static_text.h"
#include "framework/events/key_codes.h"
#include "framework/views/commands.h"

#include <algorithm>
#include <sstream>

namespace framework {

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, help::Topic topic)
    : TScroller(bounds, h, v), topic_(std::move(topic))
{
    layout();
}

void THelpViewer::layout()
{
    lines_.clear();
    // One column is set aside for the blank put before each wrapped line: a view 58 wide wraps at
    // 57. The lower bound of 1 covers views too narrow for text.
    int width = std::max(1, size.x - 1);
    if (!topic_.title.empty()) {
        lines_.push_back(" " + topic_.title);
        lines_.emplace_back();
    }
    for (const help::Paragraph& p : topic_.paragraphs) {
        if (p.verbatim) {
            // Verbatim lines are neither wrapped nor indented, so they may be wider than the view
            // and are then reached by scrolling sideways.
            std::istringstream in(p.text);
            for (std::string l; std::getline(in, l);)
                lines_.push_back(l);
        } else
            for (std::string& l : wrapText(p.text, width))
                lines_.push_back(" " + l);
        lines_.emplace_back();
    }
    // Each paragraph, and the title, is followed by an empty line as a separator; the one after
    // the last has nothing to separate.
    if (!lines_.empty() && lines_.back().empty())
        lines_.pop_back();
    std::size_t longest = 0;
    for (const auto& l : lines_)
        longest = std::max(longest, l.size());
    setLimit(static_cast<int>(longest), static_cast<int>(lines_.size()));
}

void THelpViewer::changeBounds(const TRect& bounds)
{
    // The new size must be in place before layout() reads size.x.
    TView::changeBounds(bounds);
    layout();
    drawView();
}

void THelpViewer::draw()
{
    std::uint8_t color = mapColor(1);
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        // Rows past the last line stay blank. The test on delta.x keeps substr from starting
        // beyond the end of a short line, which would throw.
        auto at = static_cast<std::size_t>(delta.y + y);
        if (at < lines_.size() && static_cast<std::size_t>(delta.x) < lines_[at].size())
            b.moveStr(0, std::string_view(lines_[at]).substr(static_cast<std::size_t>(delta.x)), color);
        writeLine(0, y, size.x, 1, b);
    }
}

namespace {

help::Topic topicOf(THelpFile* file, std::uint16_t context)
{
    if (file != nullptr)
        if (auto t = file->getTopic(context))
            return *t;
    return {{}, {{false, THelpWindow::kNoHelp}}};
}

} // namespace

THelpWindow::THelpWindow(THelpFile* helpFile, std::uint16_t context)
    : TWindow({0, 0, 60, 18}, "Help", wnNoNumber)
{
    options |= ofCentered;
    palette = WindowPalette::Cyan;
    help::Topic topic = topicOf(helpFile, context);
    // Asked after topicOf, because reading the topic may be what finds the file damaged and turns
    // its valid() false.
    fileValid_ = helpFile != nullptr && helpFile->valid();
    TRect r = getExtent();
    r.grow(-1, -1);
    viewer_ = new THelpViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              standardScrollBar(sbVertical | sbHandleKeyboard), std::move(topic));
    insert(viewer_);
    viewer_->select();
}

bool THelpWindow::valid(std::uint16_t command)
{
    // A damaged file gives no window; any window that runs may end.
    return command == cmValid ? fileValid_ && TWindow::valid(command) : TWindow::valid(command);
}

void THelpWindow::handleEvent(TEvent& event)
{
    TWindow::handleEvent(event);
    // Worked out after the base class has run, so both tests see the event as it was left.
    bool esc = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
    bool cancel = event.what == evCommand && event.message.command == cmCancel;
    if ((esc || cancel) && (state & sfModal)) {
        endModal(cmCancel);
        clearEvent(event);
    }
}

} // namespace framework
