#include "framework/drivers/ncurses_driver.h"

#include "framework/drawing/cp437.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace framework {

namespace {

constexpr char kMouseOn[] = "\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l";

// Colour order of the attribute byte (blue = 1, red = 4) to curses order.
constexpr short kCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

NcursesDriver* g_active = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
volatile std::sig_atomic_t g_resized = 0;

void writeAll(int fd, const char* s)
{
    std::size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

// A fatal signal or an escaping exception: give the terminal back and leave with 3.
void fatal(int)
{
    if (g_active != nullptr)
        g_active->restore();
    ::_exit(3);
}

void onTerminate() { fatal(0); }

void onResize(int) { g_resized = 1; }

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGQUIT, SIGINT};

bool terminalSize(int fd, int& cols, int& rows)
{
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0)
        return false;
    cols = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

} // namespace

struct NcursesDriver::ScreenHandle {
    SCREEN* screen = nullptr;
};

std::unique_ptr<NcursesDriver> NcursesDriver::open(platform::TickClock& clock)
{
    int cols = 0, rows = 0;
    if (!::isatty(0) || !::isatty(1) || !terminalSize(1, cols, rows) || cols < kScreenWidth || rows < kScreenHeight ||
        std::getenv("TERM") == nullptr) {
        std::fprintf(stderr, "%s\n", kTerminalTooSmall);
        return nullptr;
    }
    try {
        return std::make_unique<NcursesDriver>(clock, stdin, stdout, nullptr);
    } catch (const std::runtime_error&) {
        std::fprintf(stderr, "%s\n", kTerminalTooSmall);
        return nullptr;
    }
}

NcursesDriver::NcursesDriver(platform::TickClock& clock, std::FILE* in, std::FILE* out, const char* termName)
    : clock_(clock), inFd_(fileno(in)), outFd_(fileno(out)), screen_(std::make_unique<ScreenHandle>())
{
    // Wide output needs a UTF-8 locale; take the environment's, else the C one in UTF-8.
    const char* loc = std::setlocale(LC_ALL, "");
    if (loc == nullptr || (std::strstr(loc, "UTF-8") == nullptr && std::strstr(loc, "utf8") == nullptr))
        std::setlocale(LC_ALL, "C.UTF-8");
    screen_->screen = newterm(termName, out, in);
    if (screen_->screen == nullptr)
        throw std::runtime_error("cannot open the terminal");
    set_term(screen_->screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        colours16_ = COLORS >= 16 && COLOR_PAIRS > 256;
        // A pair per attribute; a terminal with fewer pairs gets one per pair of the
        // eight base colours, brightness shown as bold.
        int pairs = colours16_ ? 256 : 64;
        for (int a = 0; a < pairs && a + 1 < COLOR_PAIRS; ++a) {
            int fgIndex = colours16_ ? (a & 0x0F) : (a & 7);
            int bgIndex = colours16_ ? (a >> 4) : (a >> 3);
            auto fg = static_cast<short>(kCurses[fgIndex & 7] + (fgIndex & 8));
            auto bg = static_cast<short>(kCurses[bgIndex & 7] + (bgIndex & 8));
            init_pair(static_cast<short>(a + 1), fg, bg);
        }
    }
    g_active = this;
    g_previousTerminate = std::set_terminate(onTerminate);
    for (int sig : kFatalSignals)
        std::signal(sig, fatal);
    std::signal(SIGWINCH, onResize);
    writeAll(outFd_, kMouseOn);
    checkSize();
}

NcursesDriver::~NcursesDriver() { restore(); }

void NcursesDriver::restore()
{
    if (restored_)
        return;
    restored_ = true;
    writeAll(outFd_, kMouseOff);
    if (screen_ && screen_->screen != nullptr) {
        set_term(screen_->screen);
        curs_set(1);
        endwin();
    }
    if (g_active == this) {
        g_active = nullptr;
        std::set_terminate(g_previousTerminate);
        for (int sig : kFatalSignals)
            std::signal(sig, SIG_DFL);
        std::signal(SIGWINCH, SIG_DFL);
    }
}

std::uint64_t NcursesDriver::nowMs() { return std::uint64_t{clock_.ticks()} * 1000 / platform::kTicksPerSecond; }

void NcursesDriver::checkSize()
{
    int cols = 0, rows = 0;
    bool known = terminalSize(outFd_, cols, rows);
    if (known && (g_resized || cols != COLS || rows != LINES))
        resizeterm(rows, cols);
    g_resized = 0;
    if (!known) {
        cols = COLS;
        rows = LINES;
    }
    bool small = cols < kScreenWidth || rows < kScreenHeight;
    if (small) {
        tooSmall_ = true;
        showTooSmall();
    } else if (tooSmall_) {
        tooSmall_ = false;
        drawAll();
    }
}

void NcursesDriver::showTooSmall()
{
    erase();
    mvaddnstr(0, 0, kTerminalTooSmall, COLS);
    curs_set(0);
    refresh();
}

void NcursesDriver::drawCell(int x, int y, const Cell& c)
{
    wchar_t wc[2] = {static_cast<wchar_t>(cp437ToUnicode(c.ch)), 0};
    attr_t attrs = A_NORMAL;
    if (!colours16_ && (c.attr & 0x08))
        attrs |= A_BOLD;
    int index = colours16_ ? c.attr : ((c.attr & 7) | ((c.attr >> 4) & 7) << 3);
    short pair = has_colors() ? static_cast<short>(index + 1) : 0;
    if (pair >= COLOR_PAIRS)
        pair = 0;
    cchar_t cc;
    setcchar(&cc, wc, attrs, pair, nullptr);
    mvadd_wch(y, x, &cc);
}

void NcursesDriver::drawAll()
{
    clearok(curscr, TRUE);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            drawCell(x, y, shown_.at(x, y));
    haveShown_ = true;
    if (shown_.cursorVisible) {
        curs_set(shown_.cursorInsert ? 2 : 1);
        move(shown_.cursor.y, shown_.cursor.x);
    } else
        curs_set(0);
    refresh();
}

void NcursesDriver::flush(const Screen& screen)
{
    if (g_resized)
        checkSize();
    if (tooSmall_) {
        shown_ = screen;
        return;
    }
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const Cell& c = screen.at(x, y);
            if (!haveShown_ || !(c == shown_.at(x, y)))
                drawCell(x, y, c);
        }
    shown_ = screen;
    haveShown_ = true;
    if (screen.cursorVisible) {
        curs_set(screen.cursorInsert ? 2 : 1);
        move(screen.cursor.y, screen.cursor.x);
    } else {
        curs_set(0);
        move(kScreenHeight - 1, kScreenWidth - 1);
    }
    refresh();
}

bool NcursesDriver::readEvents(std::vector<TEvent>& out, int timeoutMs)
{
    if (g_resized)
        checkSize();
    std::size_t before = out.size();
    int wait = timeoutMs;
    auto readSome = [this, &out](int ms) {
        pollfd p{inFd_, POLLIN, 0};
        int r = ::poll(&p, 1, ms);
        if (r <= 0 || !(p.revents & (POLLIN | POLLHUP)))
            return false;
        std::uint8_t buf[4096];
        ssize_t n = ::read(inFd_, buf, sizeof buf);
        if (n <= 0) {
            // End of input: wait out the time instead of spinning.
            if (ms > 0)
                ::poll(nullptr, 0, ms);
            return false;
        }
        decoder_.feed(buf, static_cast<std::size_t>(n), nowMs(), out);
        return true;
    };
    if (std::uint64_t d = decoder_.deadline(); d != 0) {
        std::uint64_t now = nowMs();
        wait = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(wait, 0)), d > now ? d - now : 0));
    }
    readSome(wait);
    // A cut sequence or a lone Esc: wait its delay for the rest.
    while (decoder_.pendingSequence() && out.size() == before) {
        std::uint64_t d = decoder_.deadline();
        if (!readSome(static_cast<int>(InputDecoder::kEscDelayMs))) {
            decoder_.expire(std::max(d, nowMs()), out);
            break;
        }
    }
    decoder_.expire(nowMs(), out);
    if (g_resized)
        checkSize();
    return out.size() > before;
}

} // namespace framework
