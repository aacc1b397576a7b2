// The POF reader and writer of FileIO.
#include "buffers/buffer.h"
#include "buffers/file_log.h"
#include "buffers/fileio.h"
#include "buffers/little_endian.h"
#include "buffers/pof/pof_core_code.h"
#include "buffers/vectors.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <array>

namespace buffers {

namespace {

constexpr std::size_t kPiece = 512;
constexpr std::uint16_t kVectorTag = 10;

// The areas in file order into the buffer from address 0, each byte ANDed with its area's
// mask; an area the file cuts short ends where the file does.
void copyAreas(std::istream& in, std::int64_t base, const std::vector<POFDataLocT>& areas, TBuffer& buffer)
{
    std::array<char, kPiece> piece{};
    std::int64_t address = 0;
    for (const POFDataLocT& a : areas) {
        in.clear();
        in.seekg(base + a.offset);
        for (std::uint32_t left = a.length; left > 0;) {
            const auto want = static_cast<std::streamsize>(std::min<std::uint32_t>(left, kPiece));
            const std::streamsize got = in.read(piece.data(), want).gcount();
            std::array<std::uint8_t, kPiece> data{};
            std::transform(piece.begin(), piece.begin() + got, data.begin(),
                           [&a](char c) { return static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) & a.mask); });
            if (address < buffer.size())
                buffer.write(data.data(), static_cast<std::int32_t>(address), static_cast<std::int32_t>(got));
            address += got;
            left -= static_cast<std::uint32_t>(got);
            if (got < want)
                break;
        }
    }
}

void appendHeader(std::string& out, std::uint16_t tag, std::uint32_t length)
{
    appendLE(out, tag);
    appendLE(out, length);
}

// Tag 10: u32 count, then every vector as width characters and a NUL.
bool appendVectors(std::string& out, const TVectors& vectors)
{
    const std::uint64_t length = (static_cast<std::uint64_t>(vectors.width()) + 1) * vectors.count() + 4;
    if (length > UINT32_MAX)
        return false;
    appendHeader(out, kVectorTag, static_cast<std::uint32_t>(length));
    appendLE(out, vectors.count());
    for (std::uint32_t i = 0; i < vectors.count(); ++i) {
        out += vectors.get(i);
        out += '\0';
    }
    return true;
}

// n bytes of the buffer from address on, zeros past its end.
void appendData(std::string& out, const TBuffer& buffer, std::int64_t& address, std::uint64_t n)
{
    std::array<std::uint8_t, kPiece> piece{};
    for (std::uint64_t done = 0; done < n;) {
        const auto len = static_cast<std::int32_t>(std::min<std::uint64_t>(kPiece, n - done));
        piece.fill(0);
        if (address < buffer.size())
            buffer.read(piece.data(), static_cast<std::int32_t>(address), len);
        out.append(reinterpret_cast<const char*>(piece.data()), static_cast<std::size_t>(len));
        address += len;
        done += static_cast<std::uint64_t>(len);
    }
}

// The unit's packet: areas their sub-header and data from the buffer, tag 8 its length of
// zeros, the others their body.
void appendUnit(std::string& out, const TPOFUnit& unit, const TBuffer& buffer, std::int64_t& address)
{
    const PofTagRule rule = pofTagRule(unit.tag);
    appendHeader(out, unit.tag, unit.length);
    if (rule.kind == PofTagKind::zeros) {
        out.append(unit.length, '\0');
        return;
    }
    out.append(unit.body.begin(), unit.body.end());
    if (rule.kind == PofTagKind::area)
        appendData(out, buffer, address, unit.length - rule.subHeader);
}

} // namespace

int FileIO::pofReader(std::istream& in)
{
    readLayout_.reset();
    const std::int64_t base = in.tellg();
    TBuffer store(0, 4);
    TVectors vectors(vectors_ ? vectors_->width() : 0, &store);
    auto layout = std::make_unique<TPOFCoreCode>(in, &vectors);
    if (!layout->valid() || !reference_ || layout->layoutMode() != reference_->layoutMode() ||
        layout->totalDataLength() != reference_->totalDataLength()) {
        logPrintf(LogKind::Error, errorMessages[kErrFileNotMatched], options_->fileName.c_str());
        return 0;
    }
    copyAreas(in, base, layout->areas(), *buffer_);
    for (const std::string& text : layout->messages())
        logPrintf(LogKind::Detail, "%s", text.substr(0, kFileTextLimit).c_str());
    if (layout->securityRead()) {
        const bool on = layout->securityWord() != 0;
        setSecurityBit(checkValues_, on);
        logPrintf(LogKind::Detail, "%s", securityText(on));
    }
    if (vectors_)
        vectors_->assign(vectors);
    readLayout_ = std::move(layout);
    return 1;
}

// The header counts the packets written: the reference's, and the vector packet that stands
// before the last of them (alone without them) when there are vectors.
int FileIO::pofWriter(std::ostream& out)
{
    if (!reference_)
        return 0;
    const TPOFCollection& packets = reference_->packets();
    const bool withVectors = vectors_ && vectors_->count() > 0;
    const std::int32_t count = packets.count();
    std::string image("POF", 4);
    appendLE<std::uint32_t>(image, 0x00010000);
    appendLE<std::uint32_t>(image, static_cast<std::uint32_t>(count + (withVectors ? 1 : 0)));
    std::int64_t address = 0;
    const auto flush = [&] {
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        image.clear();
        return static_cast<bool>(out);
    };
    for (std::int32_t i = 0; i < count; ++i) {
        if (withVectors && i == count - 1 && !appendVectors(image, *vectors_))
            return 0;
        appendUnit(image, packets.unit(i), *buffer_, address);
        if (!flush())
            return 0;
    }
    if (withVectors && count == 0 && !appendVectors(image, *vectors_))
        return 0;
    return flush() ? 1 : 0;
}

} // namespace buffers
