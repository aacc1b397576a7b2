#pragma once
// The file dialog's parts: the list of entries with type-ahead (a lower-case letter
// searches the files, an upper-case one the directories), the name line that follows
// the focused entry, and the pane that tells about it.
#include "framework/dialogs/input_line.h"
#include "framework/filedlg/file_entry.h"
#include "framework/lists/list_box.h"

namespace framework {

// Broadcasts of the list to its dialog, with the entry as info.
inline constexpr std::uint16_t cmFileFocused = 102, cmFileDoubleClicked = 103;

class TFileList : public TSortedListBox {
public:
    TFileList(const TRect& bounds, TScrollBar* bar);
    void focusItem(std::int32_t item) override;
    void selectItem(std::int32_t item) override;
    const TFileEntry* entry(std::int32_t item) const;

protected:
    bool searchable(std::int32_t item, std::string_view prefix) const override;
};

// A line that shows the focused entry while it does not have the focus itself.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, std::size_t limit);
    void handleEvent(TEvent& event) override;
    // The name in the line: an entry's exact bytes while the line shows it unchanged,
    // else the typed text read as code page 437.
    std::string name() const;
    void setName(std::string_view utf8);

private:
    std::string pickedName_;
    std::string pickedShown_;
};

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);
    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
    // The directory and wildcard shown on the first row.
    std::string heading;

private:
    bool have_ = false;
    TFileEntry shown_;
};

} // namespace framework
