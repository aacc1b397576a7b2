#pragma once
// One data-file format as the registry holds it: its index and name, how a load recognizes
// its files, and its reader and writer, each behind one interface over the transfer.
#include "buffers/formats/record.h"

#include <cstdint>
#include <istream>
#include <ostream>

namespace buffers {

class FileTransfer;

class FormatReader {
public:
    virtual ~FormatReader() = default;
    // Loads the file into the transfer's buffer as its options say; 1 for success, 0 for
    // failure.
    virtual int load(FileTransfer& transfer, std::istream& in) const = 0;
};

class FormatWriter {
public:
    virtual ~FormatWriter() = default;
    // Saves the buffer range of the transfer's options; 1 for success, 0 for failure.
    virtual int save(FileTransfer& transfer, std::ostream& out) const = 0;
};

// How a load recognizes a format's files: the file's first character makes it a candidate,
// and a candidate is of this format when the rest passes, else binary.
struct FormatDetect {
    static constexpr int kNever = -2;    // never detected
    static constexpr int kAnyOther = -3; // any first character that no format leads with

    int lead = kNever;
    // A lead character: the text after it, up to the next lead, parses as a record.
    RecordParser parse = nullptr;
    // kAnyOther: the file, from its start, passes this check.
    bool (*check)(std::istream& in) = nullptr;
};

struct DataFormat {
    std::uint32_t id; // the format index of FileIOOptionsT
    const char* name; // the name on a command line
    FormatDetect detect;
    const FormatReader& reader;
    const FormatWriter& writer;
};

} // namespace buffers
