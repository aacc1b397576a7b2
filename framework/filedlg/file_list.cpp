/*
 * Ties the file list, the name line and the information pane together by broadcasts. Focusing an
 * entry sends cmFileFocused with a pointer to it, and the line and the pane each copy what they
 * need, because the entry belongs to a list that the next move replaces. The line keeps the exact
 * name beside its shown form, so that a name with no faithful code page 437 form can still be
 * opened.
 */
#include "framework/filedlg/file_list.h"

#include "framework/text/cp437_text.h"
#include "framework/views/group.h"

#include <cctype>
#include <cstdio>

namespace framework {

TFileList::TFileList(const TRect& bounds, TScrollBar* bar) : TSortedListBox(bounds, 2, bar) {}

const TFileEntry* TFileList::entry(std::int32_t item) const
{
    if (list() == nullptr || item < 0 || item >= list()->count())
        return nullptr;
    return static_cast<const TFileEntry*>(list()->at(item));
}

void TFileList::focusItem(std::int32_t item)
{
    TSortedListBox::focusItem(item);
    if (const TFileEntry* e = entry(item))
        message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(e));
}

void TFileList::selectItem(std::int32_t item)
{
    // The base class is not called: the dialog hears of the choice through this broadcast alone.
    if (const TFileEntry* e = entry(item))
        message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TFileEntry*>(e));
}

bool TFileList::searchable(std::int32_t item, std::string_view prefix) const
{
    const TFileEntry* e = entry(item);
    auto first = static_cast<unsigned char>(prefix.empty() ? ' ' : prefix[0]);
    // "r" finds only files and "R" only directories. A prefix that is empty or starts with another
    // character, such as a digit, searches both.
    if (e == nullptr || !std::isalpha(first))
        return e != nullptr;
    return std::isupper(first) ? e->directory : !e->directory;
}

TFileInputLine::TFileInputLine(const TRect& bounds, std::size_t limit) : TInputLine(bounds, limit)
{
    eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event)
{
    TInputLine::handleEvent(event);
    // While the operator is in the line, a change of focus in the list must not overwrite what is
    // being typed.
    if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected)) {
        auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
        pickedName_ = e->name;
        pickedShown_ = e->text;
        setText(e->text);
        drawView();
    }
}

std::string TFileInputLine::name() const
{
    // Any edit makes the text differ from pickedShown_, and the typed text is then converted
    // instead. Restoring the same text brings the exact bytes back.
    return !pickedShown_.empty() && text() == pickedShown_ ? pickedName_ : cp437ToUtf8(text());
}

void TFileInputLine::setName(std::string_view utf8)
{
    pickedName_ = std::string(utf8);
    pickedShown_ = utf8ToCp437(utf8);
    setText(pickedShown_);
    drawView();
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette TFileInfoPane::getPalette() const { return {"\x1E", 1}; }

void TFileInfoPane::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
        shown_.name = e->name;
        shown_.text = e->text;
        shown_.directory = e->directory;
        shown_.size = e->size;
        shown_.time = e->time;
        have_ = true;
        drawView();
    }
}

void TFileInfoPane::draw()
{
    std::uint8_t color = mapColor(1);
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        if (y == 0)
            b.moveStr(1, utf8ToCp437(heading), color);
        else if (y == 1 && have_) {
            char right[64];
            char when[20] = "";
            // Stays empty when the time cannot be converted, and the row is then drawn without it.
            std::tm tm{};
            if (localtime_r(&shown_.time, &tm) != nullptr)
                std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
            if (shown_.directory)
                std::snprintf(right, sizeof right, "Directory  %s", when);
            else
                std::snprintf(right, sizeof right, "%llu  %s", static_cast<unsigned long long>(shown_.size), when);
            // The name is cut to leave a blank before the right part and one at the edge. With
            // size.x 47 and a five-digit size, rw is 5 + 2 + 16 = 23: the name gets 21 columns
            // from column 1, and the right part starts at column 23. The max keeps a narrow pane
            // from turning a negative width into a huge count.
            int rw = static_cast<int>(std::string_view(right).size());
            b.moveStr(1, std::string_view(shown_.text).substr(0, static_cast<std::size_t>(std::max(0, size.x - rw - 3))), color);
            b.moveStr(size.x - rw - 1, right, color);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

} // namespace framework
