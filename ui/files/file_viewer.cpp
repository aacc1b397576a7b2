#include "ui/files/file_viewer.h"

#include "framework/events/key_codes.h"
#include "framework/views/commands.h"
#include "services/operator_services.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

using namespace framework;

namespace {

constexpr const char* kCannotOpen = "Invalid drive or directory";

// A descriptor closed on every way out.
class FileHandle {
public:
    explicit FileHandle(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // Open on a regular file: a FIFO or a device could block a read, a directory reads as nothing.
    bool regular() const
    {
        struct stat st {};
        return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, const std::string& fileName)
    : TScroller(bounds, h, v)
{
    growMode = gfGrowHiX | gfGrowHiY;
    readFile(fileName);
}

void TFileViewer::readFile(const std::string& fileName)
{
    longest_ = 0;
    fileName_ = fileName;
    lines_.clear();
    const FileHandle file(fileName);
    valid_ = file.regular();
    if (!valid_) {
        errorBox("%s", kCannotOpen);
        setLimit(0, 0);
        return;
    }
    std::string line;
    bool pending = false; // bytes of a line not yet ended
    const auto keep = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t at = 0;
        do {
            const std::string piece = line.substr(at, kLineWidth);
            longest_ = std::max(longest_, piece.size());
            lines_.push_back(piece);
            at += kLineWidth;
        } while (at < line.size() && lines_.size() < kMaxLines);
        line.clear();
        pending = false;
    };
    std::array<char, 65536> block{};
    while (lines_.size() < kMaxLines) {
        const ssize_t got = ::read(file.fd(), block.data(), block.size());
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got && lines_.size() < kMaxLines; ++i) {
            if (block[static_cast<std::size_t>(i)] == '\n') {
                keep();
            } else {
                line += block[static_cast<std::size_t>(i)];
                pending = true;
                // The line fills the lines left whatever follows: the rest of the file cannot show.
                if (line.size() > (kMaxLines - lines_.size()) * kLineWidth)
                    keep();
            }
        }
    }
    if (pending && lines_.size() < kMaxLines)
        keep();
    setLimit(static_cast<int>(longest_), static_cast<int>(lines_.size()));
}

void TFileViewer::draw()
{
    const std::uint8_t colour = mapColor(1);
    TDrawBuffer b(size.x);
    const auto left = static_cast<std::size_t>(std::max(0, delta.x));
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', colour, size.x);
        const auto i = static_cast<std::size_t>(std::max(0, delta.y + y));
        if (i < lines_.size() && left < lines_[i].size())
            b.moveStr(0, std::string_view(lines_[i]).substr(left, static_cast<std::size_t>(size.x)), colour);
        writeLine(0, y, size.x, 1, b);
    }
}

TFileWindow::TFileWindow(const std::string& fileName) : TWindow({0, 0, 76, 16}, fileName, 0)
{
    options |= ofCentered;
    TRect r = getExtent();
    r.grow(-1, -1);
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    viewer_ = new TFileViewer(r, h, v, fileName);
    insert(viewer_);
}

void TFileWindow::handleEvent(TEvent& event)
{
    TWindow::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        putEvent(TEvent::command(cmCancel));
        clearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmCancel && (state & sfModal)) {
        endModal(cmCancel);
        clearEvent(event);
    }
}

bool TFileWindow::valid(std::uint16_t command) { return viewer_->isValid() && TWindow::valid(command); }

} // namespace ui
