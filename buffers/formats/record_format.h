#pragma once
// One record format of the memory buffer: its reader and its writer behind one interface.
// Its files load through the temporary image and save record by record.
#include "buffers/formats/data_format.h"
#include "buffers/formats/record.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>

namespace buffers {

class TBuffer;
class RecordImage;

class RecordFormat : public FormatReader, public FormatWriter {
public:
    virtual const char* readerTitle() const = 0;
    virtual const char* writerTitle() const = 0;
    // Data bytes per record the writer makes.
    virtual std::uint32_t recordSize() const = 0;
    // Lays every record of the stream into the image; 1 for success, 0 for failure
    // (reported in the log).
    virtual int read(std::istream& in, RecordImage& image) const = 0;
    // Writes count buffer bytes from address; 1 for success, 0 when the stream failed.
    virtual int write(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count) const = 0;

    // The records laid are read into the buffer whatever the reader's outcome; the result
    // needs every step.
    int load(FileTransfer& transfer, std::istream& in) const final;
    int save(FileTransfer& transfer, std::ostream& out) const final;
};

// Runs one call per record of at most size bytes from address, stepping the progress bar
// after each; a record never crosses a multiple of `boundary` (0: none). Stops when the
// call answers false or the stream failed; answers whether the stream is still good.
using RecordSink = std::function<bool(std::uint32_t address, const std::uint8_t* data, std::uint32_t n)>;
bool forEachRecord(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count,
                   std::uint32_t size, std::uint64_t boundary, const RecordSink& sink);

} // namespace buffers
