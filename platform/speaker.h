#pragma once
// The speaker: a tone of a frequency that holds the program for its duration.
#include "platform/tick_clock.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void tone(std::uint32_t hz, std::uint32_t ms) = 0;
};

// Rings the bell it is given (which may be empty) and waits out the duration on the clock.
class HoldingSpeaker final : public Speaker {
public:
    HoldingSpeaker(TickClock& clock, std::function<void()> bell) : clock_(clock), bell_(std::move(bell)) {}
    void tone(std::uint32_t hz, std::uint32_t ms) override;

private:
    TickClock& clock_;
    std::function<void()> bell_;
};

// Test speaker: records each tone and returns at once.
class FakeSpeaker final : public Speaker {
public:
    struct Tone {
        std::uint32_t hz;
        std::uint32_t ms;
        friend bool operator==(const Tone&, const Tone&) = default;
    };
    void tone(std::uint32_t hz, std::uint32_t ms) override { tones.push_back({hz, ms}); }
    std::vector<Tone> tones;
};

} // namespace platform
