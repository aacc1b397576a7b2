#include "buffers/file_transfer.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/formats/record_image.h"
#include "buffers/progress.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace buffers {

namespace {

constexpr std::int64_t kLoadLimit = 0x1000000; // loads never grow a buffer past 16 MB
constexpr std::int64_t kGroupsPerPiece = 16384;

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// Groups of `lane` in the first n bytes whose lane byte lies inside them.
std::int64_t groupsHolding(std::int64_t n, ByteLane lane)
{
    return n > lane.index ? (n - lane.index - 1) / lane.group + 1 : 0;
}

} // namespace

FileTransfer::FileTransfer(FileIOOptionsT* options, TBuffer* buffer, std::uint32_t blankIsFF, std::uint16_t dataWidth)
    : buffer_(buffer), options_(options), blankIsFF_(blankIsFF), dataWidth_(dataWidth), tempFileName_(workFileNames[kWorkFileTransferTemp])
{
    addHomeDir(tempFileName_);
}

int FileTransfer::binaryReader(std::istream& in, int messageFlag) { return binaryRead(in, *options_, messageFlag); }

int FileTransfer::binaryWriter(std::ostream& out, int messageFlag) { return binaryWrite(out, *options_, messageFlag); }

FileIOOptionsT FileTransfer::wholeBuffer() const
{
    FileIOOptionsT o;
    o.size = static_cast<std::uint32_t>(buffer_->size());
    return o;
}

int FileTransfer::readBinary(std::istream& in, int messageFlag) { return binaryRead(in, wholeBuffer(), messageFlag); }

int FileTransfer::writeBinary(std::ostream& out, int messageFlag) { return binaryWrite(out, wholeBuffer(), messageFlag); }

// Offsets and lengths count from the stream's position on entry, so a project stream's
// header is never taken as data; exactly the bytes needed are read.
int FileTransfer::binaryRead(std::istream& in, const FileIOOptionsT& o, int messageFlag)
{
    const std::int64_t base = in.tellg();
    if (base < 0)
        return 0;
    const std::int64_t length = streamLength(in) - base;
    const std::int64_t offset = static_cast<std::uint32_t>(o.fileAddress - imageOrigin_);
    if (length < 0 || offset > length) {
        errorBox(errorMessages[kErrFileAddressPastSize], static_cast<long>(length), static_cast<long>(length));
        return 0;
    }
    in.seekg(base + offset);
    const ByteLane lf = byteLane(o.fileLane), lb = byteLane(o.bufferLane);
    const std::int64_t available = length - offset;
    const std::int64_t groups = available / lf.group + (available % lf.group > lf.index ? 1 : 0);
    std::int64_t n = std::min<std::int64_t>(o.size, groups * lb.group);
    const std::int64_t limit = std::max<std::int64_t>(kLoadLimit, buffer_->size());
    n = o.bufferAddress >= limit ? 0 : std::min<std::int64_t>(n, limit - o.bufferAddress);
    if (n > 0 && o.bufferAddress + n > buffer_->size())
        buffer_->resize(static_cast<std::int32_t>(o.bufferAddress + n));
    const std::int64_t total = std::min(groups, groupsHolding(n, lb));
    const std::int64_t fileNeeded = total > 0 ? (total - 1) * lf.group + lf.index + 1 : 0;

    const std::int64_t step = 1024 / lf.group;
    WorkProgress bar(true, "Read a binary file to buffer", n, 0, step);
    std::vector<std::uint8_t> file(static_cast<std::size_t>(kGroupsPerPiece * lf.group));
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(kGroupsPerPiece * lb.group));
    std::int64_t count = 0;
    for (std::int64_t j = 0; j < total; j += kGroupsPerPiece) {
        const std::int64_t g = std::min(kGroupsPerPiece, total - j);
        const std::int64_t fileBytes = std::min(g * lf.group, fileNeeded - j * lf.group);
        const std::int64_t bufBytes = (g - 1) * lb.group + lb.index + 1;
        const auto at = static_cast<std::int32_t>(o.bufferAddress + j * lb.group);
        if (in.rdbuf()->sgetn(reinterpret_cast<char*>(file.data()), fileBytes) != fileBytes)
            return 0;
        buffer_->read(buf.data(), at, static_cast<std::int32_t>(bufBytes));
        for (std::int64_t i = 0; i < g; ++i)
            buf[static_cast<std::size_t>(i * lb.group + lb.index)] = file[static_cast<std::size_t>(i * lf.group + lf.index)];
        buffer_->write(buf.data(), at, static_cast<std::int32_t>(bufBytes));
        count += g;
        bar.stepTo(ceilDiv(std::min(n, (j + g) * lb.group), step));
    }
    bar.stepTo(ceilDiv(n, step));
    if (messageFlag && o.format == FIO_FMT_BINARY)
        infoBox(statusMessages[kMsgBytesRead], static_cast<long>(count), static_cast<long>(count));
    return 1;
}

std::uint32_t FileTransfer::saveCount(const FileIOOptionsT& o) const
{
    const std::int64_t left = static_cast<std::int64_t>(buffer_->size()) - o.bufferAddress;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, o.size));
}

int FileTransfer::binaryWrite(std::ostream& out, const FileIOOptionsT& o, int messageFlag)
{
    const std::int64_t n = saveCount(o);
    const ByteLane lb = byteLane(o.bufferLane);
    constexpr std::int64_t kStep = 1024, kPiece = 64 * kStep;
    WorkProgress bar(true, "Write buffer to a binary file", n, 0, kStep);
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(kPiece));
    std::int64_t written = 0;
    for (std::int64_t done = 0; done < n; done += kPiece) {
        const std::int64_t piece = std::min(kPiece, n - done);
        buffer_->read(buf.data(), static_cast<std::int32_t>(o.bufferAddress + done), static_cast<std::int32_t>(piece));
        std::int64_t keep = piece;
        if (lb.group > 1) {
            keep = groupsHolding(piece, lb);
            for (std::int64_t i = 0; i < keep; ++i)
                buf[static_cast<std::size_t>(i)] = buf[static_cast<std::size_t>(i * lb.group + lb.index)];
        }
        out.write(reinterpret_cast<const char*>(buf.data()), keep);
        if (!out)
            return 0;
        written += keep;
        bar.stepTo(ceilDiv(done + piece, kStep));
    }
    if (messageFlag)
        infoBox(statusMessages[kMsgBytesWritten], static_cast<long>(written), static_cast<long>(written));
    return 1;
}

// A word of the device's width, its last byte masked to the width's odd bits, repeated
// over the clear length from address 0.
void FileTransfer::clearBuffer(std::uint16_t clearOption)
{
    if (clearOption == FIO_CLEAR_NONE || clearOption > FIO_CLEAR_FF)
        return;
    const std::uint8_t value = clearOption == FIO_CLEAR_FF   ? 0xFF
                               : clearOption == FIO_CLEAR_00 ? 0x00
                               : blankIsFF_                  ? 0xFF
                                                             : 0x00;
    const std::size_t wordLength = std::max(1, (dataWidth_ + 7) / 8);
    std::vector<std::uint8_t> word(wordLength, value);
    if (dataWidth_ % 8)
        word.back() &= static_cast<std::uint8_t>((1u << (dataWidth_ % 8)) - 1);
    std::vector<std::uint8_t> chunk;
    while (chunk.size() < 65536)
        chunk.insert(chunk.end(), word.begin(), word.end());
    const std::int64_t size = std::min<std::int64_t>(options_->size, buffer_->size());
    for (std::int64_t done = 0; done < size; done += static_cast<std::int64_t>(chunk.size()))
        buffer_->write(chunk.data(), static_cast<std::int32_t>(done),
                       static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), size - done)));
}

// The buffer from bufferAddress to its end in file layout: each buffer group's lane byte
// repeated over a file group, so that any file lane reads it back.
void FileTransfer::dumpBufferToTemp(RecordImage& image)
{
    const ByteLane lf = byteLane(options_->fileLane), lb = byteLane(options_->bufferLane);
    const std::int64_t region = static_cast<std::int64_t>(buffer_->size()) - options_->bufferAddress;
    const std::int64_t total = groupsHolding(region, lb);
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(kGroupsPerPiece * lb.group));
    std::vector<std::uint8_t> file(static_cast<std::size_t>(kGroupsPerPiece * lf.group));
    for (std::int64_t j = 0; j < total; j += kGroupsPerPiece) {
        const std::int64_t g = std::min(kGroupsPerPiece, total - j);
        buffer_->read(buf.data(), static_cast<std::int32_t>(options_->bufferAddress + j * lb.group),
                      static_cast<std::int32_t>((g - 1) * lb.group + lb.index + 1));
        for (std::int64_t i = 0; i < g; ++i)
            std::fill_n(file.begin() + i * lf.group, lf.group, buf[static_cast<std::size_t>(i * lb.group + lb.index)]);
        image.append(file.data(), static_cast<std::size_t>(g * lf.group));
    }
}

void FileTransfer::beginLoad()
{
    clearBuffer(options_->clearOption);
    logPrintf(LogKind::Step, statusMessages[kMsgReadingFile], options_->fileName.c_str());
}

bool FileTransfer::openImage(RecordImage& image)
{
    if (!image.create(tempFileName_)) {
        logPrintf(LogKind::Error, errorMessages[kErrCannotOpenFile], tempFileName_.c_str());
        return false;
    }
    beginLoad();
    dumpBufferToTemp(image);
    image.setOrigin(options_->fileAddress, blankIsFF_ ? 0xFF : 0x00);
    return true;
}

bool FileTransfer::closeImage(RecordImage& image)
{
    const bool imageWritten = image.close();
    imageOrigin_ = options_->fileAddress;
    int transferred = 0;
    if (imageWritten) {
        std::ifstream back(image.path(), std::ios::binary);
        transferred = back ? binaryReader(back, 1) : 0;
    }
    return imageWritten && transferred;
}

} // namespace buffers
