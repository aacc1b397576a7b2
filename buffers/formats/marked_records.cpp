/*
 * Reads a file whose records start at a mark: text before the first mark is passed over, then each
 * stretch up to the next mark goes to the parser and its data into the image. The mark itself is
 * taken here, since readUntilMark leaves it in the stream.
 */
#include "buffers/formats/marked_records.h"

#include "buffers/file_utils.h"
#include "buffers/formats/record_image.h"
#include "services/operator_services.h"

namespace buffers {

int readMarkedRecords(std::istream& in, char mark, RecordParser parse, RecordImage& image)
{
    std::string text;
    // A stream without a mark succeeds and lays nothing.
    if (readUntilMark(in, mark, SIZE_MAX, text) != MarkStop::Mark)
        return 1;
    in.rdbuf()->sbumpc();
    RecordT r;
    for (;;) {
        const MarkStop stop = readUntilMark(in, mark, kRecordTextLimit, text);
        if (stop == MarkStop::Limit) {
            logError(kErrRecordLength);
            return 0;
        }
        stripNonPrintable(text);
        if (text.empty()) {
            if (stop == MarkStop::End)
                return 1;
            // An empty text before another mark: the rest of that line is itself the message
            // logged.
            in.rdbuf()->sbumpc();
            std::string rest;
            readTextLine(rest, kRecordTextLimit, in);
            logPrintf(LogKind::Error, "%s", rest.c_str());
            return 0;
        }
        parse(r, text);
        if (!r.valid) {
            reportRecordError(r);
            return 0;
        }
        if (r.count == 0)
            return 1;
        image.lay(r.address, r.data, r.count);
        image.recordDone(in);
        if (stop == MarkStop::End)
            return 1;
        in.rdbuf()->sbumpc();
    }
}

} // namespace buffers
