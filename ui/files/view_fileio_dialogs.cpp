#include "ui/files/view_fileio_dialogs.h"

#include "framework/app/program.h"
#include "framework/views/commands.h"
#include "ui/files/fileio_dlg.h"
#include "ui/files/sel_file_dlg.h"
#include "ui/running_desk.h"

namespace ui {

using namespace framework;
using buffers::FileIOOptionsT;

bool ViewFileIODialogs::selectFile(const std::string& wildcard, const std::string& title, std::uint16_t options,
                                   std::uint16_t helpContext, std::string& path, std::string& directory)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return false;
    auto* d = new TSelFileDlg(wildcard, title, options);
    d->helpCtx = helpContext;
    const bool ok = desk->execView(d) == cmOK;
    if (ok) {
        path = d->chosenPath();
        directory = d->directory();
    }
    TObject::destroy(d);
    return ok;
}

bool ViewFileIODialogs::editTransferOptions(bool save, std::uint32_t bufferSize, FileIOOptionsT& options,
                                            std::uint16_t helpContext)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return false;
    // The record carries no name: the dialog shows its own copy, and a long path stays whole.
    FileIOOptionsT unnamed = options;
    unnamed.fileName.clear();
    std::array<std::uint8_t, FileIOOptionsT::kRecordSize> record{};
    std::string why;
    encodeFileIOOptions(unnamed, record, why); // refuses only a long name
    auto* d = new TFileIODlg(save ? TFileIODlg::kSave : TFileIODlg::kLoad, bufferSize, options);
    d->helpCtx = helpContext;
    d->setData(record);
    const bool ok = desk->execView(d) == cmOK;
    if (ok)
        d->getData(record);
    TObject::destroy(d);
    if (!ok || !decodeFileIOOptions(record, unnamed))
        return false;
    unnamed.fileName = options.fileName;
    options = std::move(unnamed);
    return true;
}

} // namespace ui
