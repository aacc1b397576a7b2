#include "tools/vxsim/state_edit.h"

#include "simulator/socket/chips/chip_factory.h"
#include "simulator/socket/socket_text.h"
#include "simulator/state_file.h"
#include "tools/cli/command_line.h"

#include <algorithm>

namespace vxsim {

namespace {

using simulator::SimState;

Refusal usage(const std::string& reason) { return {true, reason}; }
Refusal refused(const std::string& reason) { return {false, reason}; }

// Numbers joined by commas, appended to out.
bool numbers(const std::string& text, std::uint64_t max, std::vector<long>& out)
{
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        const auto v = tools::parseNumber(text.substr(at, comma - at), max);
        if (!v)
            return false;
        out.push_back(static_cast<long>(*v));
        if (comma == std::string::npos)
            return true;
        at = comma + 1;
    }
}

constexpr std::uint64_t kMaxValue = 1U << 30;

const simulator::ChipKind* chipOf(const SimState& state) { return simulator::findChipKind(state.socket.kind); }

// The changed state, when its file reads back; state keeps its old value otherwise.
std::optional<Refusal> commit(SimState& state, SimState changed)
{
    if (!simulator::parseState(simulator::formatState(changed)))
        return refused("the simulator refuses the chip as set: " + simulator::formatSocketLine(changed.socket));
    state = std::move(changed);
    return std::nullopt;
}

std::optional<Refusal> needChip(const SimState& state, const char* parameter)
{
    const simulator::ChipKind* row = chipOf(state);
    if (!row)
        return refused("the socket is empty");
    if (parameter && !row->takes(parameter))
        return refused(state.socket.kind + " takes no parameter " + parameter);
    return std::nullopt;
}

} // namespace

std::optional<Refusal> insertChip(SimState& state, const Arguments& args)
{
    if (args.empty())
        return usage("insert needs a MODEL");
    const simulator::ChipKind* row = simulator::findChipKind(args[0]);
    if (!row)
        return refused("no chip model " + args[0] + " (vxsim list-models lists them)");
    if (!state.socket.kind.empty())
        return refused("the socket holds a chip (" + state.socket.kind + "); remove it first");
    SimState changed = state;
    simulator::SocketSetup& setup = changed.socket;
    setup = {};
    setup.kind = row->kind;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--turned") {
            setup.placement.turned = true;
            continue;
        }
        if (option != "--raised" && option != "--lifted" && option != "--id" && option != "--image")
            return usage("unknown argument " + option);
        if (i + 1 == args.size())
            return usage(option + " needs a value");
        const std::string& value = args[++i];
        std::vector<long> values;
        if (option == "--raised") {
            const auto rows = tools::parseNumber(value, 47);
            if (!rows)
                return usage("--raised takes a number of rows from 0 to 47, not " + value);
            setup.placement.raised = static_cast<int>(*rows);
        } else if (option == "--lifted") {
            if (!numbers(value, 48, values))
                return usage("--lifted takes pin numbers joined by commas, not " + value);
            setup.placement.lifted.assign(values.begin(), values.end());
        } else if (option == "--id") {
            if (!numbers(value, 255, values) || values.size() != 2)
                return usage("--id takes MAN,DEV, two numbers from 0 to 255, not " + value);
            if (!row->takes("codes"))
                return refused(setup.kind + " has no ID codes");
            setup.params["codes"] = values;
        } else {
            if (row->cells == 0)
                return refused(setup.kind + " holds no contents");
            std::string bytes, reason;
            if (!tools::readInput(value, bytes, reason))
                return refused(value + ": " + reason);
            if (bytes.size() != row->cells)
                return refused(value + ": " + setup.kind + " holds " + std::to_string(row->cells) +
                               " bytes, the image has " + std::to_string(bytes.size()));
            setup.contents.assign(bytes.begin(), bytes.end());
        }
    }
    return commit(state, std::move(changed));
}

std::optional<Refusal> removeChip(SimState& state, const Arguments& args)
{
    if (!args.empty())
        return usage("remove takes no arguments");
    if (auto no = needChip(state, nullptr))
        return no;
    state.socket = {};
    return std::nullopt;
}

std::optional<Refusal> addFault(SimState& state, const Arguments& args)
{
    const bool stuck = !args.empty() && args[0] == "stuck";
    const bool unprogrammable = !args.empty() && args[0] == "unprogrammable";
    // A memory names an unprogrammable cell by its address, a PLD by its row and bit.
    const simulator::ChipKind* row = chipOf(state);
    const std::size_t cellWords = row && unprogrammable ? row->tuple("unprogrammable") : 1;
    if (!(stuck && args.size() == 3) && !(unprogrammable && args.size() == 1 + cellWords))
        return usage(std::string("fault takes stuck ADDRESS VALUE or unprogrammable ") +
                     (cellWords == 2 ? "ROW BIT" : "ADDRESS"));
    if (auto no = needChip(state, args[0].c_str()))
        return no;
    std::vector<long> entry;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto v = tools::parseNumber(args[i], stuck && i == 2 ? 255 : kMaxValue);
        if (!v)
            return usage(cellWords == 2 ? "ROW and BIT are numbers" : "ADDRESS is a number, VALUE a number from 0 to 255");
        entry.push_back(static_cast<long>(*v));
    }
    // The same cell again replaces its entry: a stuck cell is keyed by its address alone.
    const std::size_t tuple = entry.size(), key = stuck ? 1 : tuple;
    SimState changed = state;
    std::vector<long>& list = changed.socket.params[args[0]];
    for (std::size_t i = 0; i + tuple <= list.size(); i += tuple)
        if (std::equal(entry.begin(), entry.begin() + static_cast<long>(key), list.begin() + static_cast<long>(i))) {
            list.erase(list.begin() + static_cast<long>(i), list.begin() + static_cast<long>(i + tuple));
            break;
        }
    list.insert(list.end(), entry.begin(), entry.end());
    return commit(state, std::move(changed));
}

std::optional<Refusal> clearFaults(SimState& state, const Arguments& args)
{
    if (!args.empty())
        return usage("clear-faults takes no arguments");
    if (auto no = needChip(state, nullptr))
        return no;
    for (const char* name : kFaultParams)
        state.socket.params.erase(name);
    state.socket.damaged = false;
    return std::nullopt;
}

std::optional<Refusal> setPower(SimState& state, const Arguments& args)
{
    if (args.size() != 1 || (args[0] != "off" && args[0] != "on"))
        return usage("power takes off or on");
    state.poweredOff = args[0] == "off";
    return std::nullopt;
}

std::optional<Refusal> setParameter(SimState& state, const Arguments& args)
{
    if (args.empty())
        return usage("set needs a PARAM");
    if (auto no = needChip(state, nullptr))
        return no;
    const simulator::ChipKind& row = *chipOf(state);
    if (!row.takes(args[0]))
        return refused(state.socket.kind + " takes no parameter " + args[0] + "; it takes: " + row.paramList());
    std::vector<long> values;
    for (std::size_t i = 1; i < args.size(); ++i)
        if (!numbers(args[i], kMaxValue, values))
            return usage("the values of " + args[0] + " are numbers, not " + args[i]);
    SimState changed = state;
    if (values.empty())
        changed.socket.params.erase(args[0]);
    else
        changed.socket.params[args[0]] = values;
    return commit(state, std::move(changed));
}

} // namespace vxsim
