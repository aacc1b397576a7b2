#pragma once
// The file dialog: a name line with history, the list of the current directory's
// matching files and subdirectories, the buttons and an information pane. Enter, Open
// or OK enter a directory, refilter on a wildcard, or end the dialog on a file name.
#include "framework/dialogs/dialog.h"
#include "framework/filedlg/file_list.h"

#include <string>

namespace framework {

inline constexpr std::uint16_t fdOKButton = 0x0001, fdOpenButton = 0x0002;

class TFileDialog : public TDialog {
public:
    TFileDialog(std::string wildcard, std::string title, std::string inputLabel, std::uint16_t options,
                std::uint16_t historyId);

    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;

    // The absolute path of the name in the line, any length.
    std::string getFileName() const;
    // A name to offer; with a wildcard ("dir/*.prj") the dialog moves there and filters.
    void setFileName(std::string_view name);
    // The directory the dialog is in, with "/".
    const std::string& directory() const { return directory_; }
    const std::string& wildcard() const { return wildcard_; }
    TFileList* fileList() const { return fileList_; }
    TFileInputLine* fileName() const { return fileName_; }

    std::uint16_t historyId;

private:
    // Reads dir with pattern; false (after reporting) when dir cannot be read.
    bool moveTo(const std::string& dir, std::string_view pattern);
    TFileInputLine* fileName_;
    TFileList* fileList_;
    TFileInfoPane* info_;
    std::string directory_;
    std::string wildcard_;
};

} // namespace framework
