#include "framework/events/input_decoder.h"

#include "framework/drawing/cp437.h"
#include "framework/events/key_codes.h"

#include <charconv>

namespace framework {

namespace {

constexpr std::size_t kMaxSequence = 32;

// Parameters of a CSI sequence: numbers separated by ';', missing ones 0.
std::vector<int> params(const std::string& s, std::size_t from)
{
    std::vector<int> p{0};
    for (std::size_t i = from; i < s.size(); ++i) {
        char c = s[i];
        if (c == ';')
            p.push_back(0);
        else if (c >= '0' && c <= '9') {
            if (p.back() < 100000)
                p.back() = p.back() * 10 + (c - '0');
        } else
            return {};
    }
    return p;
}

std::uint16_t modifierFlags(int m)
{
    if (m < 2)
        return 0;
    int bits = m - 1;
    std::uint16_t f = 0;
    if (bits & 1)
        f |= kbShift;
    if (bits & 2)
        f |= kbAltShift;
    if (bits & 4)
        f |= kbCtrlShift;
    return f;
}

// The key word of a cursor or function key under modifiers.
std::uint16_t modifiedKey(std::uint16_t key, std::uint16_t mods)
{
    if (key >= kbF1 && key <= kbF10) {
        int n = ((key - kbF1) >> 8) + 1;
        if (mods & kbAltShift)
            return kbAltF(n);
        if (mods & kbCtrlShift)
            return kbCtrlF(n);
        if (mods & kbShift)
            return kbShiftF(n);
        return key;
    }
    if (mods & kbCtrlShift) {
        switch (key) {
        case kbPgUp: return kbCtrlPgUp;
        case kbPgDn: return kbCtrlPgDn;
        case kbLeft: return kbCtrlLeft;
        case kbRight: return kbCtrlRight;
        default: break;
        }
    }
    return key;
}

std::uint16_t letterKey(std::uint8_t final)
{
    switch (final) {
    case 'A': return kbUp;
    case 'B': return kbDown;
    case 'C': return kbRight;
    case 'D': return kbLeft;
    case 'H': return kbHome;
    case 'F': return kbEnd;
    case 'P': return kbF(1);
    case 'Q': return kbF(2);
    case 'R': return kbF(3);
    case 'S': return kbF(4);
    default: return 0;
    }
}

std::uint16_t tildeKey(int n)
{
    switch (n) {
    case 1: case 7: return kbHome;
    case 2: return kbIns;
    case 3: return kbDel;
    case 4: case 8: return kbEnd;
    case 5: return kbPgUp;
    case 6: return kbPgDn;
    case 11: case 12: case 13: case 14: case 15: return kbF(n - 10);
    case 17: case 18: case 19: case 20: case 21: return kbF(n - 11);
    case 23: return kbF11;
    case 24: return kbF12;
    default: return 0;
    }
}

void emitKey(std::vector<TEvent>& out, std::uint16_t key, std::uint16_t mods)
{
    if (key != 0)
        out.push_back(TEvent::key(modifiedKey(key, mods), mods));
}

} // namespace

void InputDecoder::feed(const std::uint8_t* bytes, std::size_t count, std::uint64_t nowMs, std::vector<TEvent>& out)
{
    expire(nowMs, out);
    for (std::size_t i = 0; i < count; ++i)
        byte(bytes[i], nowMs, out);
}

std::uint64_t InputDecoder::deadline() const
{
    if (state_ != State::Ground)
        return seqStart_ + kEscDelayMs;
    if (held_ != 0)
        return nextAuto_;
    return 0;
}

void InputDecoder::expire(std::uint64_t nowMs, std::vector<TEvent>& out)
{
    if (state_ != State::Ground && nowMs >= seqStart_ + kEscDelayMs) {
        if (state_ == State::Esc)
            out.push_back(TEvent::key(kbEsc));
        reset();
    }
    while (held_ != 0 && state_ == State::Ground && nowMs >= nextAuto_) {
        out.push_back(TEvent::mouseEvent(evMouseAuto, mouseAt_, held_));
        nextAuto_ += kAutoRepeatMs;
    }
}

void InputDecoder::byte(std::uint8_t b, std::uint64_t now, std::vector<TEvent>& out)
{
    switch (state_) {
    case State::Ground:
        if (b == 0x1B) {
            state_ = State::Esc;
            seqStart_ = now;
        } else if (b >= 0xC2 && b <= 0xF4) {
            state_ = State::Utf8;
            seqStart_ = now;
            utf8Need_ = b >= 0xF0 ? 3 : (b >= 0xE0 ? 2 : 1);
            utf8Value_ = b & (b >= 0xF0 ? 0x07 : (b >= 0xE0 ? 0x0F : 0x1F));
        } else
            ground(b, out);
        return;
    case State::Esc:
        escByte(b, out);
        return;
    case State::Utf8:
        if ((b & 0xC0) != 0x80) {
            reset();
            byte(b, now, out);
            return;
        }
        utf8Value_ = utf8Value_ << 6 | (b & 0x3F);
        if (--utf8Need_ == 0) {
            reset();
            if (auto code = unicodeToCp437(utf8Value_); code && *code >= 0x80)
                out.push_back(TEvent::key(charKey(*code)));
        }
        return;
    case State::X10Mouse:
        seq_.push_back(static_cast<char>(b));
        if (seq_.size() == 3) {
            int code = static_cast<std::uint8_t>(seq_[0]) - 32;
            int x = static_cast<std::uint8_t>(seq_[1]) - 32;
            int y = static_cast<std::uint8_t>(seq_[2]) - 32;
            reset();
            mouseReport(code, x, y, (code & 3) == 3 && !(code & 32), now, out);
        }
        return;
    case State::Csi:
    case State::Ss3:
        if (b >= 0x40 && b <= 0x7E) {
            if (state_ == State::Csi && seq_.empty() && b == 'M') {
                state_ = State::X10Mouse;
                return;
            }
            State s = state_;
            state_ = State::Ground;
            if (s == State::Csi)
                csiEnd(b, out);
            else
                ss3End(b, out);
            seq_.clear();
        } else if (b >= 0x20 && b <= 0x3F && seq_.size() < kMaxSequence) {
            seq_.push_back(static_cast<char>(b));
        } else if (b >= 0x20 && b <= 0x3F) {
            seq_.push_back('!'); // too long: kept unparsable, dropped at its final byte
        } else {
            // A control byte or a high byte cuts the sequence: drop it, read the byte afresh.
            reset();
            byte(b, now, out);
        }
        return;
    }
}

void InputDecoder::ground(std::uint8_t b, std::vector<TEvent>& out)
{
    switch (b) {
    case 0x0D: out.push_back(TEvent::key(kbEnter)); return;
    case 0x09: out.push_back(TEvent::key(kbTab)); return;
    case 0x7F: out.push_back(TEvent::key(kbBack)); return;
    default: break;
    }
    if (b >= 0x01 && b <= 0x1A)
        out.push_back(TEvent::key(static_cast<std::uint16_t>(scanCodeOf(static_cast<std::uint8_t>('a' + b - 1)) << 8 | b), kbCtrlShift));
    else if (b >= 0x20 && b < 0x7F)
        out.push_back(TEvent::key(charKey(b)));
    // Other control bytes and bytes that start no UTF-8 character are dropped.
}

void InputDecoder::escByte(std::uint8_t b, std::vector<TEvent>& out)
{
    if (b == '[') {
        state_ = State::Csi;
        return;
    }
    if (b == 'O') {
        state_ = State::Ss3;
        return;
    }
    reset();
    if (b == 0x1B) {
        // Esc Esc: the first is a key of its own, the second may start a sequence.
        out.push_back(TEvent::key(kbEsc));
        state_ = State::Esc;
        return;
    }
    if (std::uint16_t alt = altCode(b); alt != 0) {
        out.push_back(TEvent::key(alt, kbAltShift));
        return;
    }
    if (b == 0x7F) {
        out.push_back(TEvent::key(0x0E00, kbAltShift));
        return;
    }
    if (b >= 0x20 && b < 0x7F && scanCodeOf(b) != 0) {
        out.push_back(TEvent::key(static_cast<std::uint16_t>(scanCodeOf(b) << 8), kbAltShift));
        return;
    }
    out.push_back(TEvent::key(kbEsc));
    std::uint64_t t = seqStart_;
    byte(b, t, out);
}

void InputDecoder::csiEnd(std::uint8_t final, std::vector<TEvent>& out)
{
    if (!seq_.empty() && seq_[0] == '<') {
        if (final != 'M' && final != 'm')
            return;
        auto p = params(seq_, 1);
        if (p.size() == 3)
            mouseReport(p[0], p[1], p[2], final == 'm', seqStart_, out);
        return;
    }
    auto p = params(seq_, 0);
    if (p.empty() || p.size() > 2)
        return;
    std::uint16_t mods = p.size() == 2 ? modifierFlags(p[1]) : 0;
    if (final == '~') {
        emitKey(out, tildeKey(p[0]), mods);
        return;
    }
    if (final == 'Z' && p.size() == 1 && p[0] == 0) {
        out.push_back(TEvent::key(kbShiftTab, kbShift));
        return;
    }
    if (p.size() == 2 && p[0] != 1)
        return;
    if (p.size() == 1 && p[0] != 0)
        return;
    emitKey(out, letterKey(final), mods);
}

void InputDecoder::ss3End(std::uint8_t final, std::vector<TEvent>& out)
{
    auto p = params(seq_, 0);
    if (p.empty() || p.size() > 2)
        return;
    std::uint16_t mods = p.size() == 2 ? modifierFlags(p[1]) : modifierFlags(p[0]);
    emitKey(out, letterKey(final), mods);
}

void InputDecoder::mouseReport(int code, int x, int y, bool release, std::uint64_t now, std::vector<TEvent>& out)
{
    if (code < 0 || x < 1 || y < 1 || (code & 64))
        return; // wheel and nonsense are ignored
    static constexpr std::uint8_t kButtons[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    std::uint8_t button = kButtons[code & 3];
    TPoint where{x - 1, y - 1};
    mouseAt_ = where;
    if (code & 32) {
        out.push_back(TEvent::mouseEvent(evMouseMove, where, held_));
        return;
    }
    if (release || button == 0) {
        held_ = button != 0 ? static_cast<std::uint8_t>(held_ & ~button) : 0;
        out.push_back(TEvent::mouseEvent(evMouseUp, where, held_));
        return;
    }
    bool dbl = !lastWasDouble_ && button == lastButton_ && where == lastPressAt_ && havePress_ &&
               now - lastPressTime_ <= kDoubleClickMs;
    lastWasDouble_ = dbl;
    lastButton_ = button;
    lastPressAt_ = where;
    lastPressTime_ = now;
    havePress_ = true;
    held_ |= button;
    nextAuto_ = now + kAutoDelayMs;
    out.push_back(TEvent::mouseEvent(evMouseDown, where, held_, dbl ? meDoubleClick : 0));
}

} // namespace framework
