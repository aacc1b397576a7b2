#pragma once
// The change-directory dialog: a name line with history and the directory tree (the
// path from "/" down, then the subdirectories). Chdir, Enter or a double click on an
// entry move the dialog; Revert goes back; only OK moves the process.
#include "framework/dialogs/dialog.h"
#include "framework/lists/list_box.h"

#include <string>

namespace framework {

class TFileInputLine;

inline constexpr std::uint16_t cmChangeDir = 104, cmRevert = 105;

class TDirListBox : public TListBox {
public:
    TDirListBox(const TRect& bounds, TScrollBar* bar);
    void handleEvent(TEvent& event) override;
    // Fills the tree for dir (absolute, with "/") and focuses dir itself.
    void newDirectory(const std::string& dir);
    // The directory of an entry, with "/".
    std::string pathOf(std::int32_t item) const;
};

class TChDirDialog : public TDialog {
public:
    explicit TChDirDialog(std::uint16_t historyId);

    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
    // Where the dialog is, with "/".
    const std::string& directory() const { return directory_; }
    TDirListBox* dirList() const { return dirList_; }
    TFileInputLine* dirInput() const { return dirInput_; }

    std::uint16_t historyId;

private:
    bool moveTo(const std::string& dir);
    TFileInputLine* dirInput_;
    TDirListBox* dirList_;
    std::string original_;
    std::string directory_;
};

} // namespace framework
