#pragma once
// Moves device data between a file and the buffer for one command: the dialogs, format
// detection, the reader or writer of the format, and the report.
#include "buffers/file_transfer.h"
#include "buffers/fileio_options.h"

#include <cstdint>
#include <istream>
#include <string>

namespace buffers {

class TBuffer;

enum : std::uint32_t { FIO_MODE_MEMORY = 0, FIO_MODE_JEDEC = 1, FIO_MODE_POF = 2 };

class FileIO : public FileTransfer {
public:
    // Memory mode: the options record and the buffer stay the caller's.
    FileIO(FileIOOptionsT* options, TBuffer* buffer, std::uint32_t blankIsFF, std::uint16_t dataWidth);

    // 1 for success or when the operator cancels, 0 for failure.
    int load();
    int save();

    static std::uint32_t detectFormat(const FileIOOptionsT& options);

    std::uint32_t mode() const { return mode_; }

    // The directory of the last file dialog, shared by every transfer of the run.
    static std::string& lastDirectory();
    // Test hook: saves fail after this many bytes reach the file (negative: never).
    static void failWritesAfter(std::int64_t bytes);

private:
    int loadMemory(std::istream& in);
    int saveMemory(const std::string& path);

    std::uint32_t mode_;
};

} // namespace buffers
