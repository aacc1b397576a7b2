#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Step = ReplaceFault::Step;

ReplaceFault fault;

// The error injected for this step, or 0.
int injected(Step step) { return fault.step == step ? fault.error : 0; }

// Passes the stream's bytes to a file descriptor through a buffer; the first failing write
// stops it and keeps its error.
class DescriptorBuf final : public std::streambuf {
public:
    explicit DescriptorBuf(int fd) : fd_(fd), buffer_(64 * 1024) { reset(); }
    int error() const { return error_; }

protected:
    int overflow(int c) override
    {
        if (!drain())
            return traits_type::eof();
        if (c != traits_type::eof())
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    void reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    bool drain()
    {
        const char* p = pbase();
        auto left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0 && error_ == 0) {
            const ssize_t n = writeSome(p, left);
            if (n > 0) {
                p += n;
                left -= static_cast<std::size_t>(n);
            } else if (n == 0) {
                error_ = EIO;
            } else if (errno != EINTR) {
                error_ = errno;
            }
        }
        reset();
        return error_ == 0;
    }
    ssize_t writeSome(const char* p, std::size_t n)
    {
        if (injected(Step::write)) {
            if (written_ >= fault.afterBytes) {
                errno = fault.error;
                return -1;
            }
            n = static_cast<std::size_t>(std::min<std::uint64_t>(n, fault.afterBytes - written_));
        }
        const ssize_t done = ::write(fd_, p, n);
        if (done > 0)
            written_ += static_cast<std::uint64_t>(done);
        return done;
    }

    int fd_;
    std::vector<char> buffer_;
    std::uint64_t written_ = 0;
    int error_ = 0;
};

// The temporary file: closed, and removed while it is ours (made and not yet the target).
struct Temporary {
    std::string name;
    int fd = -1;
    bool ours = false;
    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (ours)
            ::unlink(name.c_str());
    }
};

// The mode of the target, or 0644 when there is none yet.
mode_t targetMode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
}

// 0 once the content is on the disk under the target's name, or the error that stopped it
// (-1: the writer gave up).
int writeAndRename(Temporary& temp, const std::string& path, const ContentWriter& write)
{
    if (::fchmod(temp.fd, targetMode(path)) != 0)
        return errno;
    DescriptorBuf buf(temp.fd);
    std::ostream out(&buf);
    if (!write(out) || !out.flush())
        return buf.error() ? buf.error() : -1;
    if (const int error = injected(Step::sync))
        return error;
    if (::fsync(temp.fd) != 0)
        return errno;
    const int fd = std::exchange(temp.fd, -1);
    if (::close(fd) != 0)
        return errno;
    if (std::rename(temp.name.c_str(), path.c_str()) != 0)
        return errno;
    temp.ours = false;
    return 0;
}

} // namespace

bool replaceFile(const std::string& path, const ContentWriter& write, std::string& why)
{
    Temporary temp{path + ".XXXXXX"};
    const int createError = injected(Step::create);
    temp.fd = createError ? -1 : ::mkstemp(temp.name.data());
    if (temp.fd < 0) {
        const int error = createError ? createError : errno;
        why = "cannot create a temporary file beside \"" + path + "\": " + std::strerror(error);
        return false;
    }
    temp.ours = true;
    const int error = writeAndRename(temp, path, write);
    if (error == 0)
        return true;
    why = "cannot write \"" + path + "\": " + (error < 0 ? "writing stopped short" : std::strerror(error));
    return false;
}

bool replaceFile(const std::string& path, std::span<const std::byte> bytes, std::string& why)
{
    return replaceFile(
        path,
        [bytes](std::ostream& out) {
            return static_cast<bool>(
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
        },
        why);
}

void injectReplaceFault(const ReplaceFault& f) { fault = f; }

} // namespace platform
