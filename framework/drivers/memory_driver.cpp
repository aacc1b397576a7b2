/*
 * Plays a script of input steps in place of a terminal and keeps a copy of the last screen
 * flushed. The chained calls queue steps through push, and readEvents uses up at most one step per
 * call, handing out its events, decoding its raw bytes, moving the clock that nowMs reads or
 * running its check. rowText, find and dump read the copy that flush stored.
 */
#include "framework/drivers/memory_driver.h"

#include "framework/events/key_codes.h"

#include <cstdio>

namespace framework {

MemoryDriver& MemoryDriver::push(Step s)
{
    steps_.push_back(std::move(s));
    return *this;
}

MemoryDriver& MemoryDriver::key(std::uint16_t code, std::uint16_t mods)
{
    return push({{TEvent::key(code, mods)}, {}, 0, {}});
}

// The characters share one step, so a single readEvents call delivers them together.
MemoryDriver& MemoryDriver::text(std::string_view cp437)
{
    Step s;
    for (char c : cp437)
        s.events.push_back(TEvent::key(charKey(static_cast<std::uint8_t>(c))));
    return push(std::move(s));
}

MemoryDriver& MemoryDriver::mouse(std::uint16_t kind, TPoint where, std::uint8_t buttons, std::uint8_t flags)
{
    return push({{TEvent::mouseEvent(kind, where, buttons, flags)}, {}, 0, {}});
}

MemoryDriver& MemoryDriver::click(TPoint where)
{
    return push({{TEvent::mouseEvent(evMouseDown, where, mbLeftButton), TEvent::mouseEvent(evMouseUp, where, 0)}, {}, 0, {}});
}

MemoryDriver& MemoryDriver::raw(std::string_view bytes) { return push({{}, std::string(bytes), 0, {}}); }

MemoryDriver& MemoryDriver::advance(std::uint32_t ticks) { return push({{}, {}, ticks, {}}); }

MemoryDriver& MemoryDriver::call(std::function<void()> check) { return push({{}, {}, 0, std::move(check)}); }

std::uint64_t MemoryDriver::nowMs() { return std::uint64_t{clock_.ticks()} * 1000 / platform::kTicksPerSecond; }

void MemoryDriver::flush(const Screen& screen)
{
    shown_ = screen;
    ++flushes_;
}

bool MemoryDriver::readEvents(std::vector<TEvent>& out, int timeoutMs)
{
    while (!steps_.empty()) {
        Step s = std::move(steps_.front());
        // The step leaves the queue before it runs, so a check may queue more steps and is not run
        // twice.
        steps_.pop_front();
        if (s.check) {
            // A check may put events back; the caller looks at its queue again.
            s.check();
            return false;
        }
        std::size_t before = out.size();
        if (!s.raw.empty()) {
            // The bytes arrive together; then the line stays quiet long enough for a lone Esc.
            decoder_.feed(s.raw, nowMs(), out);
            decoder_.expire(nowMs() + InputDecoder::kEscDelayMs, out);
        } else if (s.ticks != 0) {
            // Moving the clock may end the wait for the rest of an escape sequence, so the decoder
            // is asked again at the new time.
            clock_.advance(s.ticks);
            decoder_.expire(nowMs(), out);
        } else
            out.insert(out.end(), s.events.begin(), s.events.end());
        return out.size() > before;
    }
    // With no steps left, a call willing to wait would never get an event, so it ends with an
    // exception; a poll with timeout 0 just gets false.
    if (timeoutMs > 0)
        throw ScriptExhausted();
    return false;
}

std::string MemoryDriver::rowText(int y) const
{
    std::string s;
    for (int x = 0; x < kScreenWidth; ++x)
        s.push_back(static_cast<char>(shown_.at(x, y).ch));
    return s;
}

TPoint MemoryDriver::find(std::string_view text) const
{
    // Each cell gives one byte, so the offset in the row is the column. The topmost row wins, and
    // text split over two rows isn't found.
    for (int y = 0; y < kScreenHeight; ++y)
        if (auto x = rowText(y).find(text); x != std::string::npos)
            return {static_cast<int>(x), y};
    return {-1, -1};
}

std::string MemoryDriver::dump() const
{
    std::string s;
    for (int y = 0; y < kScreenHeight; ++y) {
        char num[8];
        std::snprintf(num, sizeof num, "%2d|", y);
        s += num;
        for (int x = 0; x < kScreenWidth; ++x) {
            std::uint8_t c = shown_.at(x, y).ch;
            s.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.');
        }
        s += "|\n";
    }
    char cur[48];
    std::snprintf(cur, sizeof cur, "cursor (%d,%d)%s\n", shown_.cursor.x, shown_.cursor.y, shown_.cursorVisible ? " shown" : "");
    return s + cur;
}

} // namespace framework
