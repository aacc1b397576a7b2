#pragma once
// Moves device data between a file and the buffer for one command: the dialogs, format
// detection, the clear, the reader or writer of the format, and the report.
#include "buffers/fileio_options.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class TBuffer;
class RecordFormat;
class RecordImage;

enum : std::uint32_t { FIO_MODE_MEMORY = 0, FIO_MODE_JEDEC = 1, FIO_MODE_POF = 2 };

class FileIO {
public:
    // Memory mode: the options record and the buffer stay the caller's.
    FileIO(FileIOOptionsT* options, TBuffer* buffer, std::uint32_t blankIsFF, std::uint16_t dataWidth);

    // 1 for success or when the operator cancels, 0 for failure.
    int load();
    int save();
    FileIOOptionsT* options() const { return options_; }

    // Projects: the whole buffer from or to an open stream at its position, no dialogs.
    int readBinary(std::istream& in, int messageFlag);
    int writeBinary(std::ostream& out, int messageFlag);

    static std::uint32_t detectFormat(const FileIOOptionsT& options);
    void clearBuffer(std::uint16_t clearOption);
    void dumpBufferToTemp(RecordImage& image);
    int binaryReader(std::istream& in, int messageFlag);
    int binaryWriter(std::ostream& out, int messageFlag);

    const std::string& tempFileName() const { return tempFileName_; }
    std::uint32_t mode() const { return mode_; }

    // The directory of the last file dialog, shared by every transfer of the run.
    static std::string& lastDirectory();
    // Test hook: saves fail after this many bytes reach the file (negative: never).
    static void failWritesAfter(std::int64_t bytes);

private:
    int binaryRead(std::istream& in, const FileIOOptionsT& o, int messageFlag);
    int binaryWrite(std::ostream& out, const FileIOOptionsT& o, int messageFlag);
    int loadMemory(std::istream& in);
    int loadRecords(std::istream& in, const RecordFormat& format);
    int saveMemory(const std::string& path);
    int writeRecords(std::ostream& out, const RecordFormat& format);
    std::uint32_t saveCount(const FileIOOptionsT& o) const;
    FileIOOptionsT wholeBuffer() const;

    std::uint32_t blankIsFF_;
    std::uint16_t dataWidth_;
    std::uint32_t mode_;
    TBuffer* buffer_;
    FileIOOptionsT* options_;
    std::string tempFileName_;
    std::uint32_t imageOrigin_ = 0;
};
