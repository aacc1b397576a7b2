#pragma once
// The socket's switches, as both the program and the programmer know them: which command connects
// each DAC channel's driver, which ground switches each line has, and which lines each switch reaches.
#include "wire/wire_protocol.h"

#include <array>
#include <cstdint>

namespace wire {

inline constexpr int kSocketLines = 48;
inline constexpr int kDacChannels = 4;

// Driver command by DAC channel: VCC, VHH1A, VHH1B, VHH2.
inline constexpr std::array<std::uint8_t, kDacChannels> kDriverCommands = {
    cmd::kVccDriver, cmd::kVhh1aDriver, cmd::kVhh1bDriver, cmd::kVhh2Driver};

// Lines with a relay ground besides their virtual one.
constexpr bool hasRelayGround(int line) { return line == 14 || line == 23 || line == 33; }

// Ground table: per line the first ground command that setPinSupply sends; a relay line sends
// the virtual one after it. 0 would mean no ground switch.
constexpr std::array<std::uint8_t, kSocketLines> makeGroundTable()
{
    std::array<std::uint8_t, kSocketLines> table{};
    for (int line = 0; line < kSocketLines; ++line)
        table[static_cast<std::size_t>(line)] = hasRelayGround(line) ? cmd::kRelayGround : cmd::kVirtualGround;
    return table;
}

inline constexpr std::array<std::uint8_t, kSocketLines> kGroundTable = makeGroundTable();

// Whether the switch that `command` works reaches the line (the programmer's wiring; a packet for
// a switch a line lacks has no effect).
constexpr bool lineHasSwitch(std::uint8_t command, int line)
{
    if (line < 0 || line >= kSocketLines)
        return false;
    switch (command) {
    case cmd::kVccDriver:
        return line == 24 || line == 33 || line == 35 || line == 37 || line == 39 || line == 43 || line == 45;
    case cmd::kVhh1aDriver: return line % 2 == 1;
    case cmd::kVhh1bDriver: return line % 2 == 0;
    case cmd::kVhh2Driver: return true;
    case cmd::kRelayGround: return hasRelayGround(line);
    case cmd::kVirtualGround: return line == 2 || (line >= 8 && line <= 35) || line == 40 || line == 44;
    default: return false;
    }
}

// The DACs: codes per volt (20 on VCC, 10 on the others) and each channel's offset, the code of
// its zero. The voltage of a code, in units of 10 mV; 0 at or below the offset.
inline constexpr std::array<int, kDacChannels> kDacOffsets = {0, 13, 13, 20};
constexpr int dacStepsPerVolt(int channel) { return channel == 0 ? 20 : 10; }
constexpr int dacOffset(int channel) { return channel >= 0 && channel < kDacChannels ? kDacOffsets[static_cast<std::size_t>(channel)] : 0; }
constexpr int dacVoltage(std::uint8_t code, int channel)
{
    const int offset = dacOffset(channel);
    return code <= offset ? 0 : (code - offset) * 100 / dacStepsPerVolt(channel);
}

// The channel of a driver command; -1 for other commands.
constexpr int driverChannel(std::uint8_t command)
{
    for (int channel = 0; channel < kDacChannels; ++channel)
        if (kDriverCommands[static_cast<std::size_t>(channel)] == command)
            return channel;
    return -1;
}

// Socket line and on flag of a driver or ground packet's second byte.
constexpr int switchLine(std::uint8_t operand) { return operand >> 1; }
constexpr bool switchOn(std::uint8_t operand) { return (operand & 1) != 0; }

} // namespace wire
