#include "simulator/socket/chips/chip_factory.h"

#include "simulator/socket/chips/empty_adapter.h"
#include "simulator/socket/chips/parallel_memory.h"
#include "simulator/socket/chips/passive_chip.h"
#include "simulator/socket/chips/quad_gates.h"
#include "simulator/socket/chips/shift_register.h"
#include "simulator/socket/chips/simple_pld.h"

#include <algorithm>
#include <set>

namespace simulator {

namespace {

constexpr long kMaxSupply = 2550; // the highest supply a parameter names, in 10 mV

// Reads the parameters one model knows; any other name, or a value out of range, fails.
class ParamReader {
public:
    ParamReader(const ChipKind& row, const ChipParams& params) : row_(row), params_(params) {}

    bool scalar(const char* name, long low, long high, long& out)
    {
        const std::vector<long>* values = find(name);
        if (!values)
            return true;
        if (values->size() != 1 || values->front() < low || values->front() > high)
            return ok_ = false;
        out = values->front();
        return true;
    }

    // A list of values in [low, high], whole entries of the parameter's tuple; the empty list
    // when absent.
    bool list(const char* name, long low, long high, std::vector<long>& out)
    {
        const std::vector<long>* values = find(name);
        if (!values)
            return true;
        if (values->size() % row_.tuple(name) != 0)
            return ok_ = false;
        for (long v : *values)
            if (v < low || v > high)
                return ok_ = false;
        out = *values;
        return true;
    }

    bool done() const { return ok_ && used_.size() == params_.size(); }

private:
    const std::vector<long>* find(const char* name)
    {
        const auto it = params_.find(name);
        if (it == params_.end())
            return nullptr;
        used_.insert(name);
        return &it->second;
    }

    const ChipKind& row_;
    const ChipParams& params_;
    std::set<std::string> used_;
    bool ok_ = true;
};

// (cell, value) pairs of a list whose entries are pairs.
template <class Map> void takePairs(const std::vector<long>& list, Map& out)
{
    for (std::size_t i = 0; i < list.size(); i += 2)
        out[static_cast<std::uint32_t>(list[i])] = static_cast<typename Map::mapped_type>(list[i + 1]);
}

std::unique_ptr<ChipModel> makeMemory(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>& contents)
{
    const MemoryKind& kind = *findMemoryKind(row.kind);
    ParamReader read(row, params);
    const long lastCell = static_cast<long>(kind.cells()) - 1;
    const auto mask = static_cast<long>(kind.valueMask());
    long blank = mask, protectedWrites = 0;
    std::vector<long> codes = {kind.manufacturer, kind.device}, stuck, unprogrammable, weak;
    read.scalar("blank", 0, mask, blank);
    read.list("codes", 0, mask, codes);
    read.list("stuck", 0, std::max(lastCell, mask), stuck);
    read.list("unprogrammable", 0, lastCell, unprogrammable);
    read.list("weak", 0, std::max(lastCell, kMaxSupply), weak);
    if (kind.softwareProtection)
        read.scalar("protected", 0, 1, protectedWrites);
    if (!read.done() || codes.size() != 2)
        return nullptr;
    for (std::size_t i = 0; i < stuck.size(); i += 2)
        if (stuck[i] > lastCell || stuck[i + 1] > mask)
            return nullptr;
    for (std::size_t i = 0; i < weak.size(); i += 2)
        if (weak[i] > lastCell || weak[i + 1] > kMaxSupply)
            return nullptr;
    MemorySetup setup;
    setup.blank = static_cast<std::uint16_t>(blank);
    setup.manufacturer = static_cast<std::uint16_t>(codes[0]);
    setup.device = static_cast<std::uint16_t>(codes[1]);
    takePairs(stuck, setup.stuck);
    takePairs(weak, setup.weak);
    setup.unprogrammable.insert(unprogrammable.begin(), unprogrammable.end());
    setup.protectedWrites = protectedWrites != 0;
    setup.contents = contents;
    return std::make_unique<ParallelMemory>(kind, std::move(setup));
}

// The `window` parameter: low and high supply in 10 mV, default 4.50 to 5.50 V.
bool readWindow(ParamReader& read, SupplyWindow& out)
{
    std::vector<long> window = {out.low, out.high};
    read.list("window", 0, kMaxSupply, window);
    if (window.size() != 2 || window[0] > window[1])
        return false;
    out = {static_cast<int>(window[0]), static_cast<int>(window[1])};
    return true;
}

std::unique_ptr<ChipModel> makeNand(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>&)
{
    ParamReader read(row, params);
    SupplyWindow window;
    if (!readWindow(read, window) || !read.done())
        return nullptr;
    return std::make_unique<QuadNand>(window);
}

std::unique_ptr<ChipModel> makePld(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>& contents)
{
    const PldKind& kind = *findPldKind(row.kind);
    ParamReader read(row, params);
    PldSetup setup;
    long secured = 0;
    std::vector<long> unprogrammable;
    const bool windowRead = readWindow(read, setup.window);
    read.list("unprogrammable", 0, 255, unprogrammable); // each pair checked against its row below
    read.scalar("secured", 0, 1, secured);
    if (!windowRead || !read.done())
        return nullptr;
    for (std::size_t i = 0; i < unprogrammable.size(); i += 2) {
        const int cellRow = static_cast<int>(unprogrammable[i]), bit = static_cast<int>(unprogrammable[i + 1]);
        if (cellRow >= kind.rows() || bit >= kind.rowBits(cellRow))
            return nullptr;
        setup.unprogrammable.insert({cellRow, bit});
    }
    setup.secured = secured != 0;
    setup.contents = contents;
    return std::make_unique<SimplePld>(kind, std::move(setup));
}

std::unique_ptr<ChipModel> makeTriStateBuffer(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>&)
{
    return ParamReader(row, params).done() ? std::make_unique<QuadTriStateBuffer>() : nullptr;
}

std::unique_ptr<ChipModel> makeShiftRegister(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>&)
{
    ParamReader read(row, params);
    long bits = 32;
    read.scalar("bits", 1, ShiftRegister::kMaxBits, bits);
    return read.done() ? std::make_unique<ShiftRegister>(static_cast<int>(bits)) : nullptr;
}

std::unique_ptr<ChipModel> makeEmptyAdapter(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>&)
{
    ParamReader read(row, params);
    long pins = 28;
    read.scalar("pins", 2, 48, pins);
    return read.done() && pins % 2 == 0 ? std::make_unique<EmptyAdapter>(static_cast<int>(pins)) : nullptr;
}

std::unique_ptr<ChipModel> makePassive(const ChipKind& row, const ChipParams& params, const std::vector<std::uint8_t>&)
{
    ParamReader read(row, params);
    long pins = 0;
    std::vector<long> ground, supply, noConnect;
    read.scalar("pins", 2, 48, pins);
    read.list("ground", 1, pins, ground);
    read.list("supply", 1, pins, supply);
    read.list("nc", 1, pins, noConnect);
    if (!read.done() || pins == 0 || pins % 2 != 0)
        return nullptr;
    return std::make_unique<PassiveChip>(static_cast<int>(pins), std::move(ground), std::move(supply),
                                         std::move(noConnect));
}

// The memories' parameters; the 28c256 also keeps its protection state.
std::vector<ChipParam> memoryParams(const MemoryKind& kind)
{
    std::vector<ChipParam> params = {{"blank"}, {"codes", 2}, {"stuck", 2}, {"unprogrammable"}, {"weak", 2}};
    if (kind.softwareProtection)
        params.push_back({"protected"});
    return params;
}

std::vector<ChipKind> buildChipKinds()
{
    std::vector<ChipKind> rows = {
        {"nand", 0, {{"window", 2}}, makeNand},
        {"tristate-buffer", 0, {}, makeTriStateBuffer},
        {"shift-register", 0, {{"bits"}}, makeShiftRegister},
    };
    for (const MemoryKind& kind : memoryKinds())
        rows.push_back({kind.name.data(), kind.cells() * kind.cellBytes(), memoryParams(kind), makeMemory});
    for (const PldKind& kind : pldKinds())
        rows.push_back({kind.name.data(), kind.contentBytes(), {{"window", 2}, {"unprogrammable", 2}, {"secured"}}, makePld});
    rows.push_back({"empty-adapter", 0, {{"pins"}}, makeEmptyAdapter});
    rows.push_back({"passive", 0, {{"pins"}, {"ground"}, {"supply"}, {"nc"}}, makePassive});
    return rows;
}

const std::vector<ChipKind>& kindTable()
{
    static const std::vector<ChipKind> rows = buildChipKinds();
    return rows;
}

} // namespace

const ChipParam* ChipKind::param(const std::string& name) const
{
    for (const ChipParam& p : params)
        if (name == p.name)
            return &p;
    return nullptr;
}

std::size_t ChipKind::tuple(const std::string& name) const
{
    const ChipParam* p = param(name);
    return p ? p->tuple : 1;
}

std::string ChipKind::paramList() const
{
    std::string out;
    for (const ChipParam& p : params)
        out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out.empty() ? "none" : out;
}

std::span<const ChipKind> chipKinds() { return kindTable(); }

const ChipKind* findChipKind(const std::string& kind)
{
    for (const ChipKind& row : kindTable())
        if (kind == row.kind)
            return &row;
    return nullptr;
}

std::unique_ptr<ChipModel> makeChip(const std::string& kind, const ChipParams& params,
                                    const std::vector<std::uint8_t>& contents)
{
    const ChipKind* row = findChipKind(kind);
    if (!row || !(contents.empty() || contents.size() == row->cells))
        return nullptr;
    return row->make(*row, params, contents);
}

} // namespace simulator
