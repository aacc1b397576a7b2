#pragma once
// End-to-end tests in tmux: a private tmux server per session (its own socket name,
// no configuration, no status line) running one program in an 80 x 25 pane with a
// chosen TERM. Keys go in with send-keys, the screen comes back with capture-pane.
// The session kills only its own server.
#include <chrono>
#include <string>
#include <vector>

namespace tmuxtest {

struct Size {
    int width = 80;
    int height = 25;
};

class TmuxSession {
public:
    // Runs command (a shell command line) in a new pane; after the program ends the
    // pane shows "[exit N]".
    TmuxSession(const std::string& command, const std::string& term, Size size = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names ("Escape", "M-x", "C-NPage", "F1", ...), one send-keys each.
    void keys(const std::vector<std::string>& names);
    // Makes the pane width x height.
    void resize(Size size);
    // Process id of the program in the pane (the child of its shell); 0 when none.
    int programPid() const;
    // Bytes typed as they are (send-keys -l).
    void literal(const std::string& text);
    // The pane as text rows (capture-pane -p), and with attributes (-e).
    std::vector<std::string> screen() const;
    std::string screenWithEscapes() const;
    std::string dump() const;

    // Polls the screen until text shows; false (and the screen on stderr) on time-out.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Polls until text is gone.
    bool waitGone(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Row y matches pattern, where '?' in the pattern matches any character.
    bool rowMatches(int y, const std::string& pattern) const;
    // The whole screen matches rows, '?' masking cells; mismatches are reported on stderr.
    bool screenMatches(const std::vector<std::string>& rows) const;
    // The row that holds text, -1 when none does.
    int rowOf(const std::string& text) const;

    const std::string& server() const { return server_; }

private:
    std::string tmux(const std::string& args) const;
    std::string server_;
};

// Quotes s for the shell.
std::string shellQuote(const std::string& s);

} // namespace tmuxtest
