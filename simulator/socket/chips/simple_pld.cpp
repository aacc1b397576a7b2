#include "simulator/socket/chips/simple_pld.h"

#include <algorithm>

namespace simulator {

namespace {

// name, pins, GND, VCC, signals and their pins, terms, stored rows, output 0's pin, outputs,
// enable terms, output 0's first term, sum terms by output, SCLK, SDIN, STB, SDOUT.
constexpr PldKind kKinds[] = {
    {"pld16v8", 20, 10, 20, 16, {2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19}, 64, {64, 82},
     19, 8, false, 0, {8, 8, 8, 8, 8, 8, 8, 8}, 8, 9, 11, 12},
    {"pld22v10", 24, 12, 24, 22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
     132, {20, 64}, 23, 10, true, 1, {8, 10, 12, 14, 16, 16, 14, 12, 10, 8}, 10, 11, 13, 14},
};

constexpr int kByteBits = 8;

int at(const std::vector<int>& volts, int pin) { return volts[static_cast<std::size_t>(pin - 1)]; }
bool high(const std::vector<int>& volts, int pin) { return isHigh(at(volts, pin)); }
PinDrive level(bool h) { return h ? PinDrive::High : PinDrive::Low; }

// The byte of the register's bits first to first + 7, bit 0 first.
unsigned byteAt(const std::vector<bool>& bits, std::size_t first)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < kByteBits; ++i)
        value |= static_cast<unsigned>(bits[first + i]) << i;
    return value;
}

} // namespace

std::size_t PldKind::contentBytes() const
{
    std::size_t bytes = 0;
    for (int row = 0; row < rows(); ++row)
        bytes += rowBytes(row);
    return bytes;
}

std::span<const PldKind> pldKinds() { return kKinds; }

const PldKind* findPldKind(std::string_view name)
{
    for (const PldKind& kind : kKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

SimplePld::SimplePld(const PldKind& kind, PldSetup setup) : kind_(kind), setup_(std::move(setup))
{
    if (setup_.contents.empty())
        setup_.contents.assign(kind_.contentBytes(), 0xFF);
    connectTerms();
}

PinRole SimplePld::role(int pin) const
{
    if (pin == kind_.ground)
        return PinRole::Ground;
    if (pin == kind_.supply)
        return PinRole::Supply;
    if (pin <= kind_.firstOutput && pin > kind_.firstOutput - kind_.outputs)
        return PinRole::TriState;
    return PinRole::Input;
}

std::size_t SimplePld::rowStart(int row) const
{
    const int before = std::min(row, kind_.columns());
    std::size_t start = static_cast<std::size_t>(before) * kind_.rowBytes(0);
    for (int r = kind_.columns(); r < row; ++r)
        start += kind_.rowBytes(r);
    return start;
}

bool SimplePld::cell(int row, int bit) const
{
    const std::uint8_t byte = setup_.contents[rowStart(row) + static_cast<std::size_t>(bit / kByteBits)];
    return (byte >> (bit % kByteBits)) & 1;
}

void SimplePld::setCell(int row, int bit, bool value)
{
    std::uint8_t& byte = setup_.contents[rowStart(row) + static_cast<std::size_t>(bit / kByteBits)];
    const auto mask = static_cast<std::uint8_t>(1u << (bit % kByteBits));
    byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
}

void SimplePld::connectTerms()
{
    connected_.assign(static_cast<std::size_t>(kind_.terms), 0);
    for (int column = 0; column < kind_.columns(); ++column)
        for (int term = 0; term < kind_.terms; ++term)
            if (!cell(column, term))
                connected_[static_cast<std::size_t>(term)] |= std::uint64_t{1} << column;
}

void SimplePld::readRow(int row)
{
    output_.clear();
    for (int bit = 0; row < kind_.rows() && !setup_.secured && bit < kind_.rowBits(row); ++bit)
        output_.push_back(cell(row, bit));
    shown_ = 0;
}

void SimplePld::programRow(int row, const std::vector<bool>& in)
{
    if (row >= kind_.rows())
        return;
    const std::size_t bits = std::min(in.size() - 2 * kByteBits, static_cast<std::size_t>(kind_.rowBits(row)));
    for (std::size_t i = 0; i < bits; ++i) {
        const int bit = static_cast<int>(i);
        if (!in[2 * kByteBits + i] && !setup_.unprogrammable.count({row, bit}))
            setCell(row, bit, false);
    }
    if (row < kind_.columns())
        connectTerms();
}

void SimplePld::run()
{
    const std::vector<bool> in = std::exchange(input_, {});
    const unsigned command = in.size() >= kByteBits ? byteAt(in, 0) : 0;
    const bool hasRow = in.size() >= 2 * kByteBits;
    const int row = hasRow ? static_cast<int>(byteAt(in, kByteBits)) : 0;
    switch (command) {
    case kReadRow:
        if (!hasRow)
            return;
        readRow(row);
        ++commands_;
        return;
    case kProgramRow:
        if (!hasRow)
            return;
        programRow(row, in);
        break;
    case kErase:
        std::fill(setup_.contents.begin(), setup_.contents.end(), 0xFF);
        setup_.secured = false;
        connectTerms();
        break;
    case kSecure:
        setup_.secured = true;
        break;
    default:
        return;
    }
    ++commands_;
    ++writes_;
}

bool SimplePld::outputBit() const { return shown_ < output_.size() ? output_[shown_] : true; }

void SimplePld::functionOutputs(const std::vector<int>& volts, std::vector<PinDrive>& drives) const
{
    std::uint64_t holding = 0; // the columns that hold
    for (int s = 0; s < kind_.signals; ++s)
        holding |= std::uint64_t{1} << (2 * s + (high(volts, kind_.signalPins[static_cast<std::size_t>(s)]) ? 0 : 1));
    std::size_t term = static_cast<std::size_t>(kind_.firstTerm);
    const auto holds = [&]() { return (connected_[term++] & ~holding) == 0; };
    for (int j = 0; j < kind_.outputs; ++j) {
        const bool enabled = !kind_.enableTerms || holds();
        bool sum = false;
        for (int k = 0; k < kind_.sumTerms[static_cast<std::size_t>(j)]; ++k)
            sum = holds() || sum;
        drives[static_cast<std::size_t>(kind_.firstOutput - j - 1)] = enabled ? level(sum) : PinDrive::Z;
    }
}

void SimplePld::update(const std::vector<int>& volts, std::vector<PinDrive>& drives)
{
    const bool editing = at(volts, kEditPin) >= kEditVolts;
    const bool clock = high(volts, kind_.sclk);
    const bool strobe = high(volts, kind_.stb);
    if (editing && !editing_) {
        input_.clear();
        output_.clear();
        shown_ = 0;
    }
    if (editing && !fresh_) {
        if (clock && !clockWasHigh_) {
            // Two command bytes and the longest row are all a command reads.
            if (input_.size() < static_cast<std::size_t>(2 * kByteBits + kind_.longestRow()))
                input_.push_back(high(volts, kind_.sdin));
            ++shown_;
        }
        if (strobe && !strobeWasHigh_)
            run();
    }
    editing_ = editing;
    clockWasHigh_ = clock;
    strobeWasHigh_ = strobe;
    fresh_ = false;
    if (!editing)
        return functionOutputs(volts, drives);
    for (int j = 0; j < kind_.outputs; ++j)
        drives[static_cast<std::size_t>(kind_.firstOutput - j - 1)] = PinDrive::Z;
    drives[static_cast<std::size_t>(kind_.sdout - 1)] = level(outputBit());
}

void SimplePld::powerLost()
{
    input_.clear();
    output_.clear();
    shown_ = 0;
    editing_ = false;
    fresh_ = true;
}

ChipParams SimplePld::params() const
{
    ChipParams p = {{"window", {setup_.window.low, setup_.window.high}}};
    if (!setup_.unprogrammable.empty()) {
        auto& list = p["unprogrammable"];
        for (const auto& [row, bit] : setup_.unprogrammable) {
            list.push_back(row);
            list.push_back(bit);
        }
    }
    if (setup_.secured)
        p["secured"] = {1};
    return p;
}

} // namespace simulator
