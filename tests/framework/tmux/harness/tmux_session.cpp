/*
 * Controls a program in a detached tmux pane by running one tmux command per action through the
 * shell and reading what it prints. The constructor starts a server under a name of its own,
 * tmux() addresses that server in later calls, and the destructor kills it. Sending keys or
 * resizing does not wait for the program to react; waitFor and waitGone bridge that by capturing
 * the screen repeatedly. Separate queries take separate captures, so two in a row can see
 * different screens.
 */
#include "tmux_session.h"

#include <array>
#include <cstdlib>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace tmuxtest {

namespace {

// Returns what the command wrote to standard output. Its exit status is not passed on, so callers
// have to judge by the text; an exception means that the pipe could not be opened.
std::string run(const std::string& cmd)
{
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr)
        throw std::runtime_error("cannot run: " + cmd);
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

std::atomic<int> g_counter{0};

constexpr auto kPollStep = std::chrono::milliseconds(20);

} // namespace

std::string shellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            q += "'\\''";
        else
            q.push_back(c);
    }
    return q + "'";
}

TmuxSession::TmuxSession(const std::string& command, const std::string& term, Size size)
{
    // The process id separates test programs that run side by side, the counter the sessions
    // within one.
    server_ = "vxtest-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
    // The shell outlives the command: echo shows the exit status, and the sleep keeps the pane
    // open so that the last screen can still be read.
    std::string inner = "env TERM=" + term + " " + command + "; echo \"[exit $?]\"; sleep 3600";
    // The options precede new-session in the same call, so the pane has its full height and
    // terminal type from the start. The inner line is quoted twice, for the sh in the pane and for
    // the shell that popen uses.
    tmux("start-server \\; set -g status off \\; set -g default-terminal " + shellQuote(term) +
         " \\; new-session -d -x " + std::to_string(size.width) + " -y " + std::to_string(size.height) + " " +
         shellQuote("sh -c " + shellQuote(inner)));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& args) const
{
    return run("tmux -L " + server_ + " -f /dev/null " + args + " 2>/dev/null");
}

void TmuxSession::keys(const std::vector<std::string>& names)
{
    for (const std::string& k : names)
        tmux("send-keys -t 0 " + shellQuote(k));
}

void TmuxSession::resize(Size size)
{
    tmux("resize-window -t 0 -x " + std::to_string(size.width) + " -y " + std::to_string(size.height));
}

int TmuxSession::programPid() const
{
    std::string shell = tmux("display -p -t 0 '#{pane_pid}'");
    int sh = std::atoi(shell.c_str());
    if (sh <= 0)
        return 0;
    // Linux lists a process's children here; the first is taken. Call this while the program runs,
    // because afterwards the shell's child is the sleep.
    std::string path = "/proc/" + std::to_string(sh) + "/task/" + std::to_string(sh) + "/children";
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr)
        return 0;
    int pid = 0;
    if (std::fscanf(f, "%d", &pid) != 1)
        pid = 0;
    std::fclose(f);
    return pid;
}

// With -l tmux does not look up key names, so "Enter" is typed as five letters.
void TmuxSession::literal(const std::string& text) { tmux("send-keys -t 0 -l " + shellQuote(text)); }

std::vector<std::string> TmuxSession::screen() const
{
    std::vector<std::string> rows;
    std::istringstream in(tmux("capture-pane -p -t 0"));
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

std::string TmuxSession::screenWithEscapes() const { return tmux("capture-pane -p -e -t 0"); }

std::string TmuxSession::dump() const
{
    std::string s = "--- screen of " + server_ + " ---\n";
    int y = 0;
    for (const std::string& row : screen()) {
        char num[16];
        std::snprintf(num, sizeof num, "%2d|", y++);
        s += num + row + "\n";
    }
    return s;
}

int TmuxSession::rowOf(const std::string& text) const
{
    auto rows = screen();
    // The topmost row wins when several hold the text, and a text broken across two rows is not
    // found.
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y].find(text) != std::string::npos)
            return static_cast<int>(y);
    return -1;
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout) const
{
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The screen is looked at before the clock, so a text already there succeeds even with a
        // zero timeout.
        if (rowOf(text) >= 0)
            return true;
        if (std::chrono::steady_clock::now() >= end) {
            std::fprintf(stderr, "waiting for \"%s\" timed out\n%s", text.c_str(), dump().c_str());
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

bool TmuxSession::waitGone(const std::string& text, std::chrono::milliseconds timeout) const
{
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A text that never showed also counts as gone, so wait for it to appear first if its
        // going is to prove anything.
        if (rowOf(text) < 0)
            return true;
        if (std::chrono::steady_clock::now() >= end) {
            std::fprintf(stderr, "\"%s\" did not go away\n%s", text.c_str(), dump().c_str());
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

namespace {

// Rows hold UTF-8; compare character by character.
std::vector<std::string> chars(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: E2 starts a three-byte character, and a byte below C0
        // stands alone.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool matches(const std::string& row, const std::string& pattern)
{
    auto r = chars(row), p = chars(pattern);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == "?")
            continue;
        // Cells past the end of the row count as blanks, and the row may go on after the pattern:
        // "ab" matches "ab  ", and "abc" matches "ab".
        std::string have = i < r.size() ? r[i] : " ";
        if (have != p[i])
            return false;
    }
    return true;
}

} // namespace

bool TmuxSession::rowMatches(int y, const std::string& pattern) const
{
    auto rows = screen();
    return y >= 0 && static_cast<std::size_t>(y) < rows.size() && matches(rows[static_cast<std::size_t>(y)], pattern);
}

bool TmuxSession::screenMatches(const std::vector<std::string>& expected) const
{
    auto rows = screen();
    bool ok = true;
    for (std::size_t y = 0; y < expected.size(); ++y) {
        std::string have = y < rows.size() ? rows[y] : std::string();
        // A mismatch does not end the loop, so one run reports each differing row.
        if (!matches(have, expected[y])) {
            std::fprintf(stderr, "row %zu differs:\n  want |%s|\n  have |%s|\n", y, expected[y].c_str(), have.c_str());
            ok = false;
        }
    }
    if (!ok)
        std::fprintf(stderr, "%s", dump().c_str());
    return ok;
}

} // namespace tmuxtest
