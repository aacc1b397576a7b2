#include "buffers/fileio.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio_dialogs.h"
#include "buffers/formats/record_format.h"
#include "buffers/formats/read_ahead.h"
#include "buffers/formats/record_image.h"
#include "buffers/progress.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <cstdio>
#include <fstream>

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
    : blankIsFF_(blankIsFF), dataWidth_(dataWidth), mode_(FIO_MODE_MEMORY), buffer_(buffer), options_(options),
      tempFileName_(workFileNames[kWorkFileTransferTemp])
{
    addHomeDir(tempFileName_);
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
    const RecordFormat* format = recordFormat(options_->format);
    int result = 0;
    if (format) {
        result = loadRecords(in, *format);
    } else {
        clearBuffer(options_->clearOption);
        logPrintf(LogKind::Step, statusMessages[kMsgReadingFile], options_->fileName.c_str());
        result = binaryReader(in, 1);
    }
    if (result)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgReadFileComplete]);
    return result;
}

// The image is created before the clear, so a home directory that refuses it fails the
// load before the buffer changes. The records laid are transferred whatever the reader's
// outcome; the result needs every step.
int FileIO::loadRecords(std::istream& in, const RecordFormat& format)
{
    RecordImage image;
    if (!image.create(tempFileName_)) {
        logPrintf(LogKind::Error, errorMessages[kErrCannotOpenFile], tempFileName_.c_str());
        return 0;
    }
    clearBuffer(options_->clearOption);
    dumpBufferToTemp(image);
    image.setOrigin(options_->fileAddress, blankIsFF_ ? 0xFF : 0x00);
    logPrintf(LogKind::Step, statusMessages[kMsgReadingFile], options_->fileName.c_str());
    const std::int64_t length = streamLength(in);
    in.seekg(0);
    ReadAheadBuf ahead(in.rdbuf());
    std::istream text(&ahead);
    int result = 0;
    {
        WorkProgress bar(true, format.readerTitle(), length, 0, 1);
        result = format.read(text, image);
    }
    const bool imageWritten = image.close();
    imageOrigin_ = options_->fileAddress;
    int transferred = 0;
    if (imageWritten) {
        std::ifstream back(tempFileName_, std::ios::binary);
        transferred = back ? binaryReader(back, 1) : 0;
    }
    std::remove(tempFileName_.c_str());
    return result && imageWritten && transferred ? 1 : 0;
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

int FileIO::writeRecords(std::ostream& out, const RecordFormat& format)
{
    const std::uint32_t n = saveCount(*options_);
    WorkProgress bar(true, format.writerTitle(), n, options_->bufferAddress, format.recordSize());
    return format.write(out, *buffer_, options_->bufferAddress, n);
}

std::uint32_t FileIO::detectFormat(const FileIOOptionsT& options)
{
    std::ifstream in(options.fileName, std::ios::binary);
    const int c = in.rdbuf()->sbumpc();
    const char* const marks = "/:;S";
    static constexpr std::uint32_t kByMark[] = {FIO_FMT_TEK_HEX, FIO_FMT_INTEL_HEX, FIO_FMT_MOS_TECH, FIO_FMT_MOTOROLA_S};
    for (int i = 0; i < 4; ++i) {
        if (c != marks[i])
            continue;
        std::string text;
        readUntilMark(in, marks[i], kRecordTextLimit, text);
        stripNonPrintable(text);
        RecordT r;
        recordParser(kByMark[i])(r, text);
        return r.valid ? kByMark[i] : FIO_FMT_BINARY;
    }
    in.seekg(0);
    std::uint8_t head[30];
    if (in.rdbuf()->sgetn(reinterpret_cast<char*>(head), 30) == 30 && head[18] == 0 && head[19] == 7 &&
        (head[28] << 8 | head[29]) < 256)
        return FIO_FMT_HP64000ABS;
    return FIO_FMT_BINARY;
}
