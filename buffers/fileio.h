#pragma once
// Moves device data between a file and the device's buffers for one command: the dialogs, the
// reader or writer of the mode (memory formats, JEDEC fuse files, POF files), and the report.
#include "buffers/file_transfer.h"
#include "buffers/fileio_options.h"
#include "buffers/jedec/jedec_fields.h"
#include "buffers/security_bit.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace buffers {

class TBuffer;
class TFuseMapBuffer;
class TPOFCoreCode;
class TVectors;

enum : std::uint32_t { FIO_MODE_MEMORY = 0, FIO_MODE_JEDEC = 1, FIO_MODE_POF = 2 };

// Every pointer stays the caller's. checkValues is the device's check-value word, whose
// FIO_SECURITY_BIT a file's security field sets or clears (null: none).
class FileIO : public FileTransfer {
public:
    // Memory mode.
    FileIO(FileIOOptionsT* options, TBuffer* buffer, std::uint32_t blankIsFF, std::uint16_t dataWidth);
    // JEDEC mode: the buffer is the fuse array of fuses, the second buffer that of eField (or
    // none); blankIsFF sets the E-field's fuses before a read.
    FileIO(FileIOOptionsT* options, TVectors* vectors, TFuseMapBuffer* fuses, TFuseMapBuffer* eField,
           std::uint32_t* checkValues, std::uint32_t blankIsFF);
    // POF mode: the memory buffer and the device's reference layout.
    FileIO(FileIOOptionsT* options, TBuffer* buffer, TVectors* vectors, TPOFCoreCode* reference,
           std::uint32_t* checkValues);
    ~FileIO();
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    // 1 for success or when the operator cancels, 0 for failure.
    int load();
    int save();

    // Projects: the mode's reader or writer on an open stream at its position, no dialogs.
    // A JEDEC text: only a good file changes the fuses, the E-field, the vectors and the
    // security bit, and then both program buffers are prepared. 1 or 0.
    int readJedec(std::istream& in) { return jedecReader(in); }
    // The fuse file of the arrays, the vectors and the current fuse code's line layout.
    int writeJedec(std::ostream& out) { return jedecWriter(out); }
    // A POF image: a file that parses and matches the reference layout fills the buffer, the
    // vectors and, with a security packet, the security bit; its layout is kept for
    // takePofCode. 1 or 0.
    int readPof(std::istream& in) { return pofReader(in); }
    // The image of the buffer and the vectors along the reference layout.
    int writePof(std::ostream& out) { return pofWriter(out); }

    // The layout the last POF read kept; the caller owns it, and this transfer has none then.
    std::unique_ptr<TPOFCoreCode> takePofCode();
    // What the last JEDEC read learnt of its file.
    const JedecReport& jedecReport() const { return jedecReport_; }

    static std::uint32_t detectFormat(const FileIOOptionsT& options);

    std::uint32_t mode() const { return mode_; }

    // The directory of the last file dialog, shared by every transfer of the run.
    static std::string& lastDirectory();
    // Test hook: saves fail after this many bytes reach the file (negative: never).
    static void failWritesAfter(std::int64_t bytes);

private:
    int jedecReader(std::istream& in);
    int jedecWriter(std::ostream& out);
    int pofReader(std::istream& in);
    int pofWriter(std::ostream& out);
    int loadMemory(std::istream& in);
    // Writes the file through a temporary one and a rename; 0 when it cannot.
    int saveFile(const std::string& path);
    int write(std::ostream& out);

    std::uint32_t mode_;
    TVectors* vectors_ = nullptr;
    TFuseMapBuffer* fuses_ = nullptr;
    TFuseMapBuffer* eField_ = nullptr;
    std::uint32_t* checkValues_ = nullptr;
    TPOFCoreCode* reference_ = nullptr;
    std::unique_ptr<TPOFCoreCode> readLayout_;
    JedecReport jedecReport_;
};

} // namespace buffers
