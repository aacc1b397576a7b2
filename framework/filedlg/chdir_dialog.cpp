/*
 * Lets the operator walk the directory tree in a dialog and moves the process only when OK is
 * accepted. Every move goes through moveTo, which checks the directory, records it in directory_,
 * rebuilds the tree and rewrites the name line, so that the three agree. An entry picked in the
 * tree comes back to the dialog as a cmListItemSelected broadcast, Chdir and Revert as commands.
 * On OK, valid resolves the name line against directory_ and calls chdir.
 */
#include "framework/filedlg/chdir_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/label.h"
#include "framework/events/key_codes.h"
#include "framework/filedlg/file_entry.h"
#include "framework/filedlg/file_list.h"
#include "framework/filedlg/paths.h"
#include "framework/history/history.h"
#include "framework/history/history_store.h"
#include "framework/report/error_report.h"
#include "framework/text/cp437_text.h"
#include "framework/views/std_texts.h"

#include <unistd.h>

namespace framework {

namespace {

constexpr const char* kInvalidDirectory = "Invalid drive or directory";
constexpr int kIndent = 2;

// A tree entry: its text is the indented name as shown, path the directory's own.
class TDirEntry : public TStringItem {
public:
    TDirEntry(std::string shown, std::string dirPath) : TStringItem(std::move(shown)), path(std::move(dirPath)) {}
    std::string path;
};

} // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* bar) : TListBox(bounds, 1, bar) {}

std::string TDirListBox::pathOf(std::int32_t item) const
{
    if (list() == nullptr || item < 0 || item >= list()->count())
        return {};
    return static_cast<const TDirEntry*>(list()->at(item))->path;
}

void TDirListBox::newDirectory(const std::string& dir)
{
    auto* tree = new TCollection;
    tree->insert(new TDirEntry("/", "/"));
    std::size_t level = 1;
    // Needs the closing "/": without it find gives npos, slash + 1 wraps to 0 and the loop starts
    // over without end. For "/usr/lib/" it adds "usr" with path "/usr/" at two spaces, then "lib"
    // with "/usr/lib/" at four, and leaves level at 3 for the subdirectories.
    for (std::size_t at = 1; at < dir.size();) {
        std::size_t slash = dir.find('/', at);
        std::string name = dir.substr(at, slash - at);
        tree->insert(new TDirEntry(std::string(level++ * kIndent, ' ') + utf8ToCp437(name), dir.substr(0, slash + 1)));
        at = slash + 1;
    }
    // Taken before the subdirectories go in, while dir's own entry is still the last one.
    std::int32_t here = tree->count() - 1;
    if (auto listing = readDirectory(dir, "")) {
        for (std::int32_t i = 0; i < listing->count(); ++i) {
            // The shown text loses its "/", but the path is built from the exact bytes of name,
            // because the code page 437 form may not lead back to the directory.
            const auto* e = static_cast<const TFileEntry*>(listing->at(i));
            if (e->directory && e->name != "../")
                tree->insert(new TDirEntry(std::string(level * kIndent, ' ') + e->text.substr(0, e->text.size() - 1),
                                           dir + e->name));
        }
    }
    newList(tree);
    focusItem(here);
}

void TDirListBox::handleEvent(TEvent& event)
{
    // Handled ahead of the base class and then cleared, so that Enter opens the entry and is not
    // acted on a second time.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter && focused >= 0) {
        selectItem(focused);
        clearEvent(event);
        return;
    }
    TListBox::handleEvent(event);
}

TChDirDialog::TChDirDialog(std::uint16_t id) : TDialog({0, 0, 48, 18}, "Change Directory"), historyId(id)
{
    options |= ofCentered;
    dirInput_ = new TFileInputLine({3, 3, 42, 4}, 4097);
    insert(dirInput_);
    insert(new TLabel({2, 2, 19, 3}, "Directory ~n~ame", dirInput_));
    insert(new THistory({42, 3, 45, 4}, dirInput_, id));
    auto* bar = new TScrollBar({32, 6, 33, 16});
    insert(bar);
    dirList_ = new TDirListBox({3, 6, 32, 16}, bar);
    insert(dirList_);
    insert(new TLabel({2, 5, 19, 6}, "Directory ~t~ree", dirList_));
    insert(new TButton({35, 6, 45, 8}, texts::kOK, cmOK, bfDefault));
    insert(new TButton({35, 9, 45, 11}, "~C~hdir", cmChangeDir, bfNormal));
    insert(new TButton({35, 12, 45, 14}, "~R~evert", cmRevert, bfNormal));
    selectNext(false);
    // Set once here, so Revert leads back to this place however many moves were made.
    original_ = currentDirectory();
    moveTo(original_);
}

bool TChDirDialog::moveTo(const std::string& dir)
{
    std::string d = withSlash(dir);
    // Checked before anything changes: after a failed move the tree, the line and directory_ still
    // show the old place.
    if (!readableDirectory(d)) {
        reportError(kInvalidDirectory);
        return false;
    }
    directory_ = d;
    dirList_->newDirectory(d);
    dirInput_->setName(d);
    return true;
}

void TChDirDialog::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
    bool chdir = event.what == evCommand && event.message.command == cmChangeDir;
    bool picked = event.what == evBroadcast && event.message.command == cmListItemSelected &&
                  event.message.infoPtr == dirList_;
    if (chdir || picked) {
        // Chdir takes the typed name unless the tree is the selected view; a picked entry is read
        // from the tree either way. With directory_ "/usr/", typing "lib" gives "/usr/lib". An
        // empty answer from pathOf means there is no such entry, and the dialog stays where it is.
        std::string to = chdir && !dirList_->getState(sfSelected) ? absolutePath(dirInput_->name(), directory_)
                                                                 : dirList_->pathOf(dirList_->focused);
        if (!to.empty())
            moveTo(to);
        clearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmRevert) {
        moveTo(original_);
        clearEvent(event);
    }
}

bool TChDirDialog::valid(std::uint16_t command)
{
    if (command != cmOK)
        return TDialog::valid(command);
    // OK goes by the name line, not by the entry focused in the tree, and an empty line stands for
    // directory_. The directory must be listable as well as open to chdir; on failure the dialog
    // stays open and the history is left alone.
    std::string target = withSlash(absolutePath(dirInput_->name(), directory_));
    if (!readableDirectory(target) || ::chdir(target.c_str()) != 0) {
        reportError(kInvalidDirectory);
        return false;
    }
    historyAdd(historyId, target);
    return true;
}

} // namespace framework
