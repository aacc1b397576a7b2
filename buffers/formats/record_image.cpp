/*
 * Builds a temporary file by offset: lay turns record addresses into offsets, fills holes and
 * passes the bytes to writeAt, which also serves append. end_ is the image's length and pos_ the
 * file's write position. Once a write fails, failed_ stays set, later writes do nothing, and close
 * reports it. create and setOrigin belong before the first lay.
 */
#include "buffers/formats/record_image.h"

#include "services/operator_services.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace buffers {

namespace {
constexpr std::uint64_t kImageLimit = 0xFFFFFF;
}

RecordImage::~RecordImage()
{
    close();
    if (!path_.empty())
        std::remove(path_.c_str());
}

bool RecordImage::create(const std::string& path)
{
    close();
    if (!path_.empty())
        std::remove(path_.c_str());
    const std::filesystem::path name(path);
    const std::string extension = name.extension().string();
    // mkstemps replaces the six X's in place and needs the suffix length: load.bin becomes
    // load-XXXXXX.bin with suffix 4.
    std::string unique = (name.parent_path() / name.stem()).string() + "-XXXXXX" + extension;
    const int fd = ::mkstemps(unique.data(), static_cast<int>(extension.size()));
    file_ = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
    // Without this the descriptor would stay open and the new file would be left behind.
    if (fd >= 0 && !file_) {
        ::close(fd);
        std::remove(unique.c_str());
    }
    path_ = file_ ? unique : std::string();
    end_ = pos_ = 0;
    failed_ = file_ == nullptr;
    return file_ != nullptr;
}

void RecordImage::writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n)
{
    if (!file_ || failed_)
        return;
    if (offset != pos_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        failed_ = true;
        return;
    }
    if (std::fwrite(data, 1, n, file_) != n)
        failed_ = true;
    pos_ = offset + n;
    end_ = std::max(end_, pos_);
}

void RecordImage::append(const std::uint8_t* data, std::size_t n) { writeAt(end_, data, n); }

void RecordImage::setOrigin(std::uint32_t fileAddress, std::uint8_t blank)
{
    fileAddress_ = fileAddress;
    blank_ = blank;
}

void RecordImage::lay(std::uint64_t address, const std::uint8_t* data, std::size_t n)
{
    if (address + n <= fileAddress_)
        return;
    // With the from-file address 100 hex, 16 bytes at F8 lose their first 8, and the rest goes to
    // offset 0.
    if (address < fileAddress_) {
        const auto skip = static_cast<std::size_t>(fileAddress_ - address);
        data += skip;
        n -= skip;
        address = fileAddress_;
    }
    const std::uint64_t offset = address - fileAddress_;
    if (offset > end_) {
        if (offset > kImageLimit)
            return;
        // A gap of 70000 is filled in two steps, 65536 and 4464. The failed_ test ends the loop,
        // since a failed image no longer grows.
        const std::vector<std::uint8_t> gap(static_cast<std::size_t>(std::min<std::uint64_t>(offset - end_, 65536)), blank_);
        while (end_ < offset && !failed_)
            append(gap.data(), static_cast<std::size_t>(std::min<std::uint64_t>(gap.size(), offset - end_)));
    }
    // Bytes already in the image are overwritten, so the later record wins.
    writeAt(offset, data, n);
}

void RecordImage::recordDone(std::istream& in) const
{
    const auto pos = in.tellg();
    if (pos >= 0)
        workSetPos(static_cast<std::uint32_t>(pos));
}

bool RecordImage::close()
{
    if (!file_)
        return !failed_;
    // fclose writes out what is still buffered, so an error can first show here.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

} // namespace buffers
