/*
 * Runs a dialog in which one name line filters the list, enters a directory or names the chosen
 * file. Open, OK and a double click all arrive as cmOK, and valid decides: a pattern or a
 * directory makes it move there and return false, while a file name ends the dialog if its
 * directory can be read. Once the dialog is built, moveTo alone changes directory_ and wildcard_,
 * together with the heading and the list.
 */
#include "framework/filedlg/file_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/label.h"
#include "framework/filedlg/paths.h"
#include "framework/filedlg/wildcard.h"
#include "framework/history/history.h"
#include "framework/history/history_store.h"
#include "framework/report/error_report.h"
#include "framework/views/std_texts.h"

#include <sys/stat.h>

namespace framework {

namespace {

constexpr std::size_t kNameLimit = 4097;
constexpr const char* kInvalidDirectory = "Invalid drive or directory";

// The directory part (with "/") and the last component of a path.
std::pair<std::string, std::string> splitLast(const std::string& path)
{
    auto slash = path.rfind('/');
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

} // namespace

TFileDialog::TFileDialog(std::string aWildcard, std::string aTitle, std::string inputLabel, std::uint16_t aOptions,
                         std::uint16_t id)
    : TDialog({0, 0, 49, 20}, std::move(aTitle)), historyId(id), directory_(currentDirectory())
{
    options |= ofCentered;
    fileName_ = new TFileInputLine({3, 3, 31, 4}, kNameLimit);
    insert(fileName_);
    insert(new TLabel({2, 2, 3 + cstrLen(inputLabel), 3}, inputLabel, fileName_));
    insert(new THistory({31, 3, 34, 4}, fileName_, id));
    auto* bar = new TScrollBar({33, 6, 34, 15});
    insert(bar);
    fileList_ = new TFileList({3, 6, 33, 15}, bar);
    insert(fileList_);
    insert(new TLabel({2, 5, 8, 6}, "~F~iles", fileList_));
    bool open = (aOptions & fdOpenButton) != 0;
    if (open)
        insert(new TButton({35, 3, 46, 5}, "~O~pen", cmOK, bfDefault));
    if (aOptions & fdOKButton)
        insert(new TButton({35, 6, 46, 8}, texts::kOK, cmOK, open ? bfNormal : bfDefault));
    insert(new TButton({35, 12, 46, 14}, texts::kCancel, cmCancel, bfNormal));
    info_ = new TFileInfoPane({1, 16, 48, 19});
    insert(info_);
    selectNext(false);
    // Stays in force when aWildcard is a plain name, so that a directory entered later has a
    // pattern to be listed with.
    wildcard_ = "*.*";
    setFileName(aWildcard);
}

bool TFileDialog::moveTo(const std::string& dir, std::string_view pattern)
{
    std::string d = withSlash(dir);
    // Read before any member changes, so a failed move leaves the dialog as it was.
    auto listing = readDirectory(d, pattern);
    if (!listing) {
        reportError(kInvalidDirectory);
        return false;
    }
    directory_ = d;
    // pattern may be a view of wildcard_ itself, as when valid enters a directory, so it is copied
    // out before the assignment.
    wildcard_ = std::string(pattern);
    info_->heading = directory_ + wildcard_;
    info_->drawView();
    fileList_->newList(listing.release());
    return true;
}

void TFileDialog::setFileName(std::string_view name)
{
    std::string path = absolutePath(name, directory_);
    if (hasWildcard(name)) {
        // Only the last component filters; a "*" further left is looked up as part of a literal
        // directory name. The line is set after the move, since the move can put the focused entry
        // into it.
        auto [dir, pattern] = splitLast(path);
        if (moveTo(dir, pattern))
            fileName_->setName(pattern);
        return;
    }
    fileName_->setName(name);
}

std::string TFileDialog::getFileName() const { return absolutePath(fileName_->name(), directory_); }

bool TFileDialog::valid(std::uint16_t command)
{
    if (command == cmCancel || command == cmValid)
        return TDialog::valid(command);
    if (!TDialog::valid(command))
        return false;
    std::string name = fileName_->name();
    if (name.empty())
        return false;
    // "../" picked in "/usr/lib/" becomes "/usr/" here, by text alone.
    std::string path = absolutePath(name, directory_);
    // A move leaves the line to the list's focused entry unless the operator is typing.
    bool typing = fileName_->getState(sfSelected);
    if (hasWildcard(name)) {
        auto [dir, pattern] = splitLast(path);
        if (moveTo(dir, pattern) && typing)
            fileName_->setName(pattern);
        return false;
    }
    struct stat st {};
    // stat follows links, so a link to a directory is entered too. A path that does not exist
    // falls through: a new file may be named as long as its directory can be read.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (moveTo(path, wildcard_) && typing)
            fileName_->setName(wildcard_);
        return false;
    }
    if (!readableDirectory(splitLast(path).first)) {
        reportError(kInvalidDirectory);
        return false;
    }
    historyAdd(historyId, path);
    return true;
}

void TFileDialog::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // The name goes into the line before cmOK is posted, because valid reads it from there. A
        // directory's name ends in "/", and valid enters it instead of ending the dialog.
        fileName_->setName(static_cast<const TFileEntry*>(event.message.infoPtr)->name);
        putEvent(TEvent::command(cmOK));
        clearEvent(event);
    }
}

} // namespace framework
