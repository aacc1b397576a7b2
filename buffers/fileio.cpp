#include "buffers/fileio.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio_dialogs.h"
#include "buffers/formats/registry.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <fstream>

namespace buffers {

namespace {

constexpr std::uint16_t kFileDialogOptions = 3;
constexpr std::uint16_t kFileDialogHelp = 42;
constexpr std::uint16_t kLoadOptionsHelp = 9;
constexpr std::uint16_t kSaveOptionsHelp = 7;

// Shows the file dialog; true for OK, with the name in the options and the directory kept.
bool chooseFile(FileIODialogs* dialogs, const char* title, FileIOOptionsT& options)
{
    std::string path, directory;
    if (!dialogs ||
        !dialogs->selectFile(FileIO::lastDirectory() + "*.*", title, kFileDialogOptions, kFileDialogHelp, path, directory))
        return false;
    options.fileName = path;
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    FileIO::lastDirectory() = directory;
    return true;
}

} // namespace

FileIO::FileIO(FileIOOptionsT* options, TBuffer* buffer, std::uint32_t blankIsFF, std::uint16_t dataWidth)
    : FileTransfer(options, buffer, blankIsFF, dataWidth), mode_(FIO_MODE_MEMORY)
{
}

std::string& FileIO::lastDirectory()
{
    static std::string directory;
    return directory;
}

int FileIO::load()
{
    FileIODialogs* dialogs = fileIODialogs();
    if (!chooseFile(dialogs, "Load a file to buffer", *options_))
        return 1;
    const std::string name = options_->fileName;
    int result = 0;
    std::ifstream in(name, std::ios::binary);
    if (!fileExists(name) || !in) {
        logPrintf(LogKind::Error, errorMessages[kErrCannotOpenFile], name.c_str());
    } else {
        FileIOOptionsT edited = *options_;
        edited.format = detectFormat(*options_); // the dialog's preset
        if (!dialogs->editTransferOptions(false, static_cast<std::uint32_t>(buffer_->size()), edited, kLoadOptionsHelp))
            return 1;
        *options_ = edited;
        result = validFileIOOptions(*options_) ? loadMemory(in) : 0;
    }
    if (!result)
        errorBox("%s", errorMessages[kErrFileReadIncomplete]);
    return result;
}

int FileIO::loadMemory(std::istream& in)
{
    const DataFormat* format = findFormat(options_->format);
    const int result = format ? format->reader.load(*this, in) : 0;
    if (result)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgReadFileComplete]);
    return result;
}

int FileIO::save()
{
    FileIODialogs* dialogs = fileIODialogs();
    if (!chooseFile(dialogs, "Save buffer to a file", *options_))
        return 1;
    const std::string name = options_->fileName;
    if (fileExists(name) && !confirmBox(errorMessages[kErrFileExistsOverwrite]))
        return 1;
    FileIOOptionsT edited = *options_;
    if (!dialogs->editTransferOptions(true, static_cast<std::uint32_t>(buffer_->size()), edited, kSaveOptionsHelp))
        return 1;
    *options_ = edited;
    const int result = validFileIOOptions(*options_) ? saveMemory(name) : 0;
    if (result) {
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgWriteFileComplete]);
    } else {
        errorBox("%s", errorMessages[kErrFileWrite]);
        logPrintf(LogKind::Error, "%s", errorMessages[kErrFileWrite]);
    }
    return result;
}

std::uint32_t FileIO::detectFormat(const FileIOOptionsT& options)
{
    std::ifstream in(options.fileName, std::ios::binary);
    return detectFileFormat(in);
}

} // namespace buffers
