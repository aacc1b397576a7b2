#pragma once
// A terminal in memory for tests: input is a script of keys, text, mouse events, raw
// bytes (through the real decoder), clock steps and checks; output is a readable grid.
// A script that runs out while a modal loop waits throws ScriptExhausted.
#include "framework/drivers/terminal_driver.h"
#include "framework/events/input_decoder.h"
#include "platform/tick_clock.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("input script ran out while the program waits for input") {}
};

class MemoryDriver final : public TerminalDriver {
public:
    explicit MemoryDriver(platform::FakeTickClock& clock) : clock_(clock) {}

    MemoryDriver& key(std::uint16_t code, std::uint16_t mods = 0);
    MemoryDriver& text(std::string_view cp437);
    MemoryDriver& mouse(std::uint16_t kind, TPoint where, std::uint8_t buttons = mbLeftButton, std::uint8_t flags = 0);
    MemoryDriver& click(TPoint where);
    MemoryDriver& raw(std::string_view bytes);
    MemoryDriver& advance(std::uint32_t ticks);
    MemoryDriver& call(std::function<void()> check);
    bool scriptDone() const { return steps_.empty(); }

    void flush(const Screen& screen) override;
    bool readEvents(std::vector<TEvent>& out, int timeoutMs) override;
    std::uint64_t nowMs() override;

    // What the terminal shows, as of the last flush.
    std::string rowText(int y) const;
    // Cells outside the screen read as NUL with attribute 0.
    char charAt(int x, int y) const { return static_cast<char>(cellAt(x, y).ch); }
    std::uint8_t attrAt(int x, int y) const { return cellAt(x, y).attr; }
    TPoint cursor() const { return shown_.cursor; }
    bool cursorVisible() const { return shown_.cursorVisible; }
    std::string dump() const;
    int flushes() const { return flushes_; }
    // Position of text on the screen; {-1,-1} when absent.
    TPoint find(std::string_view text) const;

private:
    struct Step {
        std::vector<TEvent> events;
        std::string raw;
        std::uint32_t ticks = 0;
        std::function<void()> check;
    };
    MemoryDriver& push(Step s);
    Cell cellAt(int x, int y) const { return Screen::extent().contains({x, y}) ? shown_.at(x, y) : Cell{0, 0}; }

    platform::FakeTickClock& clock_;
    InputDecoder decoder_;
    std::deque<Step> steps_;
    Screen shown_;
    int flushes_ = 0;
};

} // namespace framework
