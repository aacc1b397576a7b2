// Saving replaces the file only once the whole new file is written: the data goes to a
// temporary file in the target's folder that is renamed over the target on success.
#include "buffers/fileio.h"

#include "buffers/formats/registry.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <streambuf>

namespace buffers {

namespace {

std::int64_t writeLimit = -1;

// Passes at most `left` bytes on, then fails every write.
class LimitedBuf final : public std::streambuf {
public:
    LimitedBuf(std::streambuf* to, std::int64_t left) : to_(to), left_(left) {}

protected:
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        if (left_ <= 0)
            return traits_type::eof();
        --left_;
        return to_->sputc(static_cast<char>(c));
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::streamsize written = to_->sputn(s, std::min<std::streamsize>(n, left_));
        left_ -= written;
        return written;
    }
    int sync() override { return to_->pubsync(); }

private:
    std::streambuf* to_;
    std::int64_t left_;
};

// A new file in the target's folder with the target's permissions (or the usual ones).
bool createSibling(const std::string& target, std::string& name)
{
    name = target + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        name.clear();
        return false;
    }
    struct stat st {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool ok = ::fchmod(fd, mode) == 0;
    ::close(fd);
    if (!ok) {
        std::remove(name.c_str());
        name.clear();
    }
    return ok;
}

} // namespace

void FileIO::failWritesAfter(std::int64_t bytes) { writeLimit = bytes; }

int FileIO::saveMemory(const std::string& path)
{
    std::string temp;
    std::filebuf file;
    if (!createSibling(path, temp) || !file.open(temp, std::ios::out | std::ios::binary | std::ios::trunc)) {
        if (!temp.empty())
            std::remove(temp.c_str());
        errorBox(errorMessages[20], path.c_str());
        return 0;
    }
    LimitedBuf limited(&file, writeLimit);
    std::ostream out(writeLimit >= 0 ? static_cast<std::streambuf*>(&limited) : &file);
    logPrintf(2, statusMessages[32], path.c_str());
    const DataFormat* format = findFormat(options_->format);
    int result = format ? format->writer.save(*this, out) : 0;
    out.flush();
    if (!out || !file.close())
        result = 0;
    if (result && std::rename(temp.c_str(), path.c_str()) != 0)
        result = 0;
    if (!result)
        std::remove(temp.c_str());
    return result;
}

} // namespace buffers
