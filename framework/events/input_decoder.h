#pragma once
// Terminal input to events: a pure function of the bytes and the times they arrived.
// Keys become PC key words with modifier flags; xterm mouse reports (SGR and X10)
// become press, release, move and auto events with double clicks marked.
#include "framework/events/event.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

class InputDecoder {
public:
    static constexpr std::uint64_t kEscDelayMs = 25;
    static constexpr std::uint64_t kDoubleClickMs = 400;
    static constexpr std::uint64_t kAutoDelayMs = 400;
    static constexpr std::uint64_t kAutoRepeatMs = 100;

    // Bytes that arrived at nowMs.
    void feed(const std::uint8_t* bytes, std::size_t count, std::uint64_t nowMs, std::vector<TEvent>& out);
    void feed(std::string_view bytes, std::uint64_t nowMs, std::vector<TEvent>& out)
    {
        feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nowMs, out);
    }
    // Time passed without input: a lone Esc is typed, a cut-off sequence dropped,
    // held buttons repeat.
    void expire(std::uint64_t nowMs, std::vector<TEvent>& out);
    // The time at which expire has something to do; 0 when nothing waits.
    std::uint64_t deadline() const;
    // A lone Esc or part of a sequence waits for more bytes.
    bool pendingSequence() const { return state_ != State::Ground; }

private:
    enum class State { Ground, Esc, Csi, Ss3, X10Mouse, Utf8 };

    void byte(std::uint8_t b, std::uint64_t now, std::vector<TEvent>& out);
    void ground(std::uint8_t b, std::vector<TEvent>& out);
    void escByte(std::uint8_t b, std::vector<TEvent>& out);
    void csiEnd(std::uint8_t final, std::vector<TEvent>& out);
    void ss3End(std::uint8_t final, std::vector<TEvent>& out);
    void mouseReport(int code, int x, int y, bool release, std::uint64_t now, std::vector<TEvent>& out);
    void reset() { state_ = State::Ground; seq_.clear(); }

    State state_ = State::Ground;
    std::string seq_;          // parameter bytes of a CSI/SS3 sequence, or the X10 / UTF-8 bytes
    std::uint64_t seqStart_ = 0;
    int utf8Need_ = 0;
    char32_t utf8Value_ = 0;

    std::uint8_t held_ = 0;    // buttons down
    TPoint mouseAt_;
    std::uint64_t nextAuto_ = 0;
    std::uint8_t lastButton_ = 0;
    TPoint lastPressAt_;
    std::uint64_t lastPressTime_ = 0;
    bool lastWasDouble_ = false;
    bool havePress_ = false;
};

} // namespace framework
