#pragma once
// A small electrically erasable PLD of its own design, in two sizes. Its cells form rows: each of
// the first 2 x signals rows is a column (signal s is column 2s, its complement 2s + 1) and bit p
// of it connects that column to product term p when 0; a term holds when every column connected
// to it holds. Output j sums its own run of terms; on the larger kind a term before the run
// enables the output, which floats while it does not hold. The rows after the column rows are
// only stored. Erased cells are 1.
// With pin 2 at 11.50 V or more the chip is in edit mode: every output floats but SDOUT; each
// rising SCLK shifts SDIN into the input register and moves SDOUT to the next bit of the output
// register; the end of a low pulse on STB runs the input register's first byte and clears the
// register: 1 read row (second byte), 2 program row (cells AND the bits that follow), 3 erase
// (and security off), 4 secure. Cells and security are non-volatile.
#include "simulator/socket/chip_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <utility>

namespace simulator {

struct PldKind {
    std::string_view name;
    int pins;
    int ground;
    int supply;
    int signals;
    std::array<int, 22> signalPins; // signal 0 first
    int terms;                      // bits of each column row
    std::array<int, 2> storedRows;  // bits of the rows after the column rows
    int firstOutput;                // output 0's pin; output j sits on firstOutput - j
    int outputs;
    bool enableTerms;               // each output's run starts with its enable term
    int firstTerm;                  // output 0's run starts here
    std::array<int, 10> sumTerms;   // by output
    int sclk, sdin, stb, sdout;

    int columns() const { return 2 * signals; }
    int rows() const { return columns() + static_cast<int>(storedRows.size()); }
    int rowBits(int row) const { return row < columns() ? terms : storedRows[static_cast<std::size_t>(row - columns())]; }
    std::size_t rowBytes(int row) const { return static_cast<std::size_t>(rowBits(row) + 7) / 8; }
    int longestRow() const { return std::max({terms, storedRows[0], storedRows[1]}); }
    std::size_t contentBytes() const;
};

std::span<const PldKind> pldKinds();
// The kind of that name, or null.
const PldKind* findPldKind(std::string_view name);

struct PldSetup {
    SupplyWindow window;
    std::set<std::pair<int, int>> unprogrammable; // (row, bit): stays 1
    bool secured = false;
    std::vector<std::uint8_t> contents;           // each row packed bit 0 first into whole bytes; empty: erased
};

class SimplePld final : public ChipModel {
public:
    static constexpr int kEditPin = 2;
    static constexpr int kEditVolts = 1150;
    enum Command : std::uint8_t { kReadRow = 1, kProgramRow = 2, kErase = 3, kSecure = 4 };

    SimplePld(const PldKind& kind, PldSetup setup);
    const char* kind() const override { return kind_.name.data(); }
    int pinCount() const override { return kind_.pins; }
    PinRole role(int pin) const override;
    SupplyWindow window() const override { return setup_.window; }
    void update(const std::vector<int>& volts, std::vector<PinDrive>& drives) override;
    void powerLost() override;
    std::vector<std::uint8_t> contents() const override { return setup_.contents; }
    ChipParams params() const override;
    unsigned long writeCount() const override { return writes_; }

    bool cell(int row, int bit) const;
    bool secured() const { return setup_.secured; }
    // The STB pulses that ran one of the four commands, since the chip was made.
    unsigned long commands() const { return commands_; }

private:
    std::size_t rowStart(int row) const;
    void setCell(int row, int bit, bool value);
    void connectTerms();
    void readRow(int row);
    void programRow(int row, const std::vector<bool>& in);
    void run();
    bool outputBit() const;
    void functionOutputs(const std::vector<int>& volts, std::vector<PinDrive>& drives) const;

    const PldKind& kind_;
    PldSetup setup_;
    std::vector<std::uint64_t> connected_; // by term: the columns whose cell is 0
    std::vector<bool> input_;              // the input register, oldest bit first
    std::vector<bool> output_;             // the output register
    std::size_t shown_ = 0;                // the output register's bit on SDOUT
    bool editing_ = false;
    bool clockWasHigh_ = false;
    bool strobeWasHigh_ = false;
    bool fresh_ = true;
    unsigned long writes_ = 0;
    unsigned long commands_ = 0;
};

} // namespace simulator
