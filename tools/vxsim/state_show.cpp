#include "tools/vxsim/state_show.h"

#include "simulator/socket/chips/chip_factory.h"
#include "tools/vxsim/state_edit.h"

#include <algorithm>
#include <cstdio>

namespace vxsim {

namespace {

using simulator::SimState;

// The fault parameters are shown on a line of their own.
bool isFault(const std::string& name)
{
    return std::find(std::begin(kFaultParams), std::end(kFaultParams), name) != std::end(kFaultParams);
}

std::string joined(const std::vector<long>& values)
{
    std::string out;
    for (long v : values)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

std::string printable(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c >= ' ' && c <= '~' ? c : '.';
    return out;
}

std::string placement(const simulator::SocketSetup& s)
{
    std::string out;
    if (s.placement.raised != 0)
        out += ", raised " + std::to_string(s.placement.raised) + (s.placement.raised == 1 ? " row" : " rows");
    if (s.placement.turned)
        out += ", turned round";
    if (!s.placement.lifted.empty())
        out += ", pins " + joined({s.placement.lifted.begin(), s.placement.lifted.end()}) + " lifted";
    return out.empty() ? "seated right" : out.substr(2);
}

std::string faults(const SimState& state)
{
    std::string out;
    const auto& params = state.socket.params;
    if (const auto it = params.find("stuck"); it != params.end())
        for (std::size_t i = 0; i + 1 < it->second.size(); i += 2) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "; cell 0x%lX stuck at 0x%02lX", it->second[i], it->second[i + 1]);
            out += cell;
        }
    // A PLD names its cells by row and bit, a memory by address.
    const simulator::ChipKind* row = simulator::findChipKind(state.socket.kind);
    const bool rowAndBit = row && row->tuple("unprogrammable") == 2;
    if (const auto it = params.find("unprogrammable"); it != params.end())
        for (std::size_t i = 0; i < it->second.size(); i += rowAndBit ? 2 : 1) {
            char cell[64];
            if (rowAndBit)
                std::snprintf(cell, sizeof cell, "; row %ld bit %ld unprogrammable", it->second[i], it->second[i + 1]);
            else
                std::snprintf(cell, sizeof cell, "; cell 0x%lX unprogrammable", it->second[i]);
            out += cell;
        }
    if (state.socket.damaged)
        out += "; damaged (over-current when powered)";
    return out.empty() ? "none" : out.substr(2);
}

} // namespace

std::string showState(const SimState& state)
{
    const std::uint32_t counter = state.counterArea[wire::kOpCounterWord] |
                                  std::uint32_t{state.counterArea[wire::kOpCounterWord + 1]} << 16;
    std::string out = "firmware version: " + printable(state.version) + "\n";
    out += std::string("power: ") + (state.poweredOff ? "off (the programmer does not answer)" : "on") + "\n";
    out += "operation counter: " + std::to_string(counter) + "\n";
    const simulator::SocketSetup& s = state.socket;
    if (s.kind.empty())
        return out + "socket: empty\n";
    const auto model = simulator::makeChip(s.kind, s.params, s.contents);
    out += "socket: " + s.kind + " (" + std::to_string(model ? model->pinCount() : 0) + " pins), " + placement(s) + "\n";
    std::string params;
    for (const auto& [name, values] : s.params)
        if (!isFault(name))
            params += " " + name + "=" + joined(values);
    out += "parameters:" + (params.empty() ? std::string(" none (the defaults)") : params) + "\n";
    if (const simulator::ChipKind* row = simulator::findChipKind(s.kind); row && row->cells > 0) {
        if (s.contents.empty()) {
            out += "contents: erased, " + std::to_string(row->cells) + " bytes\n";
        } else {
            unsigned sum = 0;
            for (std::uint8_t b : s.contents)
                sum += b;
            char line[80];
            std::snprintf(line, sizeof line, "contents: %zu bytes, checksum %04Xh\n", s.contents.size(), sum & 0xFFFFu);
            out += line;
        }
    }
    return out + "faults: " + faults(state) + "\n";
}

std::string listModels()
{
    std::string out;
    for (const simulator::ChipKind& row : simulator::chipKinds()) {
        const bool pinsParam = row.takes("pins");
        const auto model = simulator::makeChip(row.kind, {}, {});
        std::string pins = model ? std::to_string(model->pinCount()) + " pins" : std::string();
        if (pinsParam)
            pins += std::string(pins.empty() ? "" : " (") + "set by pins=" + (pins.empty() ? "" : ")");
        char line[200];
        std::snprintf(line, sizeof line, "%-16s %-24s parameters: %s\n", row.kind, pins.c_str(),
                      row.paramList().c_str());
        out += line;
    }
    return out;
}

} // namespace vxsim
