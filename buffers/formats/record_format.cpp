/*
 * Drives a format's read and write. A load goes from the stream through a read-ahead buffer into
 * the temporary image; a save goes straight from the buffer to the stream, in pieces a writer gets
 * from forEachRecord.
 */
#include "buffers/formats/record_format.h"

#include "buffers/buffer.h"
#include "buffers/file_transfer.h"
#include "buffers/file_utils.h"
#include "buffers/formats/read_ahead.h"
#include "buffers/formats/record_image.h"
#include "buffers/progress.h"
#include "services/operator_services.h"

#include <algorithm>
#include <vector>

namespace buffers {

int RecordFormat::load(FileTransfer& transfer, std::istream& in) const
{
    RecordImage image;
    if (!transfer.openImage(image))
        return 0;
    const std::int64_t length = streamLength(in);
    // Must precede ahead, which takes its starting position from the source when it is built.
    in.seekg(0);
    ReadAheadBuf ahead(in.rdbuf());
    std::istream text(&ahead);
    int result = 0;
    {
        WorkProgress bar(true, readerTitle(), length, 0, 1);
        result = read(text, image);
    }
    // closeImage stands first so that it runs after a failed read too.
    return transfer.closeImage(image) && result ? 1 : 0;
}

int RecordFormat::save(FileTransfer& transfer, std::ostream& out) const
{
    const FileIOOptionsT& o = *transfer.options();
    const std::uint32_t n = transfer.saveCount(o);
    WorkProgress bar(true, writerTitle(), n, o.bufferAddress, recordSize());
    return write(out, transfer.buffer(), o.bufferAddress, n);
}

bool forEachRecord(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count,
                   std::uint32_t size, std::uint64_t boundary, const RecordSink& sink)
{
    std::vector<std::uint8_t> data(size);
    std::uint64_t a = address;
    // 64 bits, as a range up to the top address ends at 100000000 hex.
    const std::uint64_t end = static_cast<std::uint64_t>(address) + count;
    while (a < end && out) {
        std::uint64_t n = std::min<std::uint64_t>(size, end - a);
        // With boundary 10000 hex, size 32 and a at FFF0, the record is cut to 16 bytes.
        if (boundary)
            n = std::min<std::uint64_t>(n, (a / boundary + 1) * boundary - a);
        buffer.read(data.data(), static_cast<std::int32_t>(a), static_cast<std::int32_t>(n));
        // A sink that stops does not count as a failure; a caller that must know keeps its own
        // flag, as writeWithin64K does.
        if (!sink(static_cast<std::uint32_t>(a), data.data(), static_cast<std::uint32_t>(n)))
            break;
        workStep();
        a += n;
    }
    return static_cast<bool>(out);
}

} // namespace buffers
