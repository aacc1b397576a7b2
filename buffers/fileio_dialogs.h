#pragma once
// The seam to the two dialogs of a file transfer; the user interface installs the real
// ones. With none installed both answer Cancel.
#include "buffers/fileio_options.h"

#include <cstdint>
#include <string>

namespace buffers {

class FileIODialogs {
public:
    virtual ~FileIODialogs() = default;
    // The file dialog (TSelFileDlg): wildcard, title, dialog options, help context. True for OK, with
    // the chosen path and the directory the dialog ended in.
    virtual bool selectFile(const std::string& wildcard, const std::string& title, std::uint16_t options,
                            std::uint16_t helpContext, std::string& path, std::string& directory) = 0;
    // The transfer-options dialog (TFileIODlg), load or save, over the buffer's size. True for OK, with
    // the record edited.
    virtual bool editTransferOptions(bool save, std::uint32_t bufferSize, FileIOOptionsT& options,
                                     std::uint16_t helpContext) = 0;
};

void installFileIODialogs(FileIODialogs* dialogs);
FileIODialogs* fileIODialogs();

// The dialogs installed for the guard's lifetime; the ones installed before come back at its end,
// also when an exception leaves the scope.
class ScopedFileIODialogs {
public:
    explicit ScopedFileIODialogs(FileIODialogs& dialogs) : before_(fileIODialogs()) { installFileIODialogs(&dialogs); }
    ~ScopedFileIODialogs() { installFileIODialogs(before_); }
    ScopedFileIODialogs(const ScopedFileIODialogs&) = delete;
    ScopedFileIODialogs& operator=(const ScopedFileIODialogs&) = delete;

private:
    FileIODialogs* before_;
};

} // namespace buffers
