// The small PLDs in the socket: the edit-mode frames as the link's shifts and pulses bring them,
// the product and sum terms of function mode, the supply window, and the state file.
#include "chip_setup.h"

#include "../param_name.h"
#include "simulator/socket/chips/chip_factory.h"
#include "simulator/socket/chips/simple_pld.h"
#include "simulator/socket/socket.h"
#include "simulator/state_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using simulator::ChipParams;
using simulator::PinDrive;
using Bytes = std::vector<std::uint8_t>;
namespace c = wire::cmd;

constexpr std::uint8_t on(int line) { return static_cast<std::uint8_t>(line * 2 + 1); }
constexpr std::uint8_t pinByte(int line, int function) { return static_cast<std::uint8_t>(line * 4 + function); }

constexpr std::uint8_t kVcc500 = 63;  // DAC 1: 5.00 V
constexpr std::uint8_t kVpp1200 = 140; // DAC 3: 12.00 V

// A PLD seated right in the socket, driven as the programmer's packets drive it.
class PldSocket {
public:
    explicit PldSocket(const char* kind, ChipParams params = {}, Bytes contents = {})
    {
        auto chip = simulator::makeChip(kind, params, contents);
        EXPECT_NE(chip, nullptr) << kind;
        chip_ = dynamic_cast<simulator::SimplePld*>(chip.get());
        kind_ = simulator::findPldKind(kind);
        socket.insert(std::move(chip));
    }

    const simulator::SimplePld& chip() const { return *chip_; }
    const simulator::PldKind& kind() const { return *kind_; }
    int line(int pin) const { return simulator::placedLine(kind_->pins, {}, pin); }

    // Ground on GND, VCC from VHH1A (DAC 1) at the code given.
    void power(std::uint8_t vccCode = kVcc500)
    {
        socket.switchPacket(c::kVirtualGround, on(line(kind_->ground)));
        socket.setDac(1, vccCode);
        socket.switchPacket(c::kVhh1aDriver, on(line(kind_->supply)));
    }

    void set(int pin, bool high) { socket.pin(pinByte(line(pin), high ? 1 : 0)); }

    // What the pin shows released: its drive, or Z when both pulls win.
    PinDrive sensed(int pin)
    {
        socket.pin(pinByte(line(pin), 2));
        socket.setInputControl(0);
        const bool low = socket.level(line(pin));
        socket.setInputControl(1);
        const bool high = socket.level(line(pin));
        socket.setInputControl(0);
        return low != high ? PinDrive::Z : low ? PinDrive::High : PinDrive::Low;
    }

    // SCLK and SDIN low, STB high (its idle level); then VPP from VHH2 on pin 2.
    void editMode()
    {
        set(kind_->sclk, false);
        set(kind_->sdin, false);
        set(kind_->stb, true);
        socket.setDac(3, kVpp1200);
        socket.switchPacket(c::kVhh2Driver, on(line(simulator::SimplePld::kEditPin)));
    }

    // 'X' of the bytes on SDIN clocked by SCLK, then the low pulse on STB.
    void send(const Bytes& frame)
    {
        const std::uint8_t header[] = {c::kShiftOut, pinByte(line(kind_->sdin), 0), pinByte(line(kind_->sclk), 0),
                                       static_cast<std::uint8_t>(8 * frame.size() - 1)};
        socket.shiftOut(header, frame.data());
        strobe();
    }

    void strobe() { socket.holdLine(pinByte(line(kind_->stb), 0)); }

    // 0x60 of `bytes` bytes from SDOUT.
    Bytes shiftIn(std::size_t bytes)
    {
        const std::uint8_t header[] = {c::kShiftIn, pinByte(line(kind_->sdout), 2), pinByte(line(kind_->sclk), 0),
                                       static_cast<std::uint8_t>(8 * bytes - 1)};
        Bytes reply(bytes);
        socket.shiftIn(header, reply.data());
        return reply;
    }

    // A row's read, as a family reads it: the command, the bits, and a pulse that clears the bits
    // the reading clocked into the input register (SDIN low: no command).
    Bytes readRow(int row, std::size_t bytes)
    {
        send({simulator::SimplePld::kReadRow, static_cast<std::uint8_t>(row)});
        Bytes shown = shiftIn(bytes);
        strobe();
        return shown;
    }

    simulator::Socket socket;

private:
    simulator::SimplePld* chip_ = nullptr;
    const simulator::PldKind* kind_ = nullptr;
};

// Where a row's bytes start in the contents.
std::size_t rowStart(const simulator::PldKind& kind, int row)
{
    std::size_t start = 0;
    for (int r = 0; r < row; ++r)
        start += kind.rowBytes(r);
    return start;
}

// The contents bytes of a row.
Bytes rowOf(const simulator::PldKind& kind, const Bytes& contents, int row)
{
    const auto start = contents.begin() + static_cast<long>(rowStart(kind, row));
    return {start, start + static_cast<long>(kind.rowBytes(row))};
}

// Sets or clears cell (row, bit) in the contents.
void setCell(const simulator::PldKind& kind, Bytes& contents, int row, int bit, bool value)
{
    std::uint8_t& byte = contents[rowStart(kind, row) + static_cast<std::size_t>(bit / 8)];
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
}

TEST(SimplePld, KindsHoldTheirRowsInWholeBytes)
{
    EXPECT_EQ(simulator::findChipKind("pld16v8")->cells, 32u * 8 + 8 + 11);
    EXPECT_EQ(simulator::findChipKind("pld22v10")->cells, 44u * 17 + 3 + 8);
    PldSocket pld("pld22v10");
    EXPECT_EQ(pld.chip().contents(), Bytes(759, 0xFF));
    EXPECT_EQ(pld.chip().params(), (ChipParams{{"window", {450, 550}}}));
    EXPECT_EQ(pld.chip().pinCount(), 24);
}

struct FrameCase {
    const char* name;
    const char* kind;
    ChipParams params;
    std::vector<Bytes> frames;
    int row;            // read back after the frames
    Bytes cells;        // the row's contents bytes afterwards; empty for a row past the chip
    Bytes shown;        // what its read shows on SDOUT, past the row's end too
    unsigned long commands;
    bool secured;
};

void PrintTo(const FrameCase& row, std::ostream* out) { *out << row.name; }

Bytes ones(std::size_t n) { return Bytes(n, 0xFF); }
Bytes join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SimplePldFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SimplePldFrames, ActOnTheCellsAndReadBack)
{
    const FrameCase& k = GetParam();
    PldSocket pld(k.kind, k.params);
    pld.power();
    pld.editMode();
    ASSERT_TRUE(pld.socket.powered());
    for (const Bytes& frame : k.frames)
        pld.send(frame);
    EXPECT_EQ(pld.readRow(k.row, k.shown.size()), k.shown);
    EXPECT_EQ(pld.chip().commands(), k.commands);
    EXPECT_EQ(pld.chip().secured(), k.secured);
    const Bytes contents = pld.chip().contents();
    for (int row = 0; row < pld.kind().rows(); ++row)
        EXPECT_EQ(rowOf(pld.kind(), contents, row), row == k.row ? k.cells : ones(pld.kind().rowBytes(row))) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimplePldFrames,
    ::testing::Values(
        FrameCase{"ProgramAndsBitZeroOfTheFirstByteFirst", "pld16v8", {}, {{2, 5, 0x5A, 0x0F}, {2, 5, 0xF0, 0xFF, 0x7F}}, 5,
                  join({0x50, 0x0F, 0x7F}, ones(5)), join({0x50, 0x0F, 0x7F}, ones(6)), 3, false},
        FrameCase{"EraseSetsEveryCell", "pld16v8", {}, {{2, 5, 0, 0}, {2, 33, 0, 0}, {3}}, 5, ones(8), ones(9), 4, false},
        FrameCase{"SecuredReadsOnes", "pld16v8", {}, {{2, 5, 0x00, 0x3C}, {4}}, 5, join({0x00, 0x3C}, ones(6)), ones(9), 3,
                  true},
        FrameCase{"EraseLiftsTheSecurity", "pld16v8", {{"secured", {1}}}, {{3}, {2, 5, 0x0F}}, 5, join({0x0F}, ones(7)),
                  join({0x0F}, ones(8)), 3, false},
        FrameCase{"UnprogrammableCellsStayOne", "pld16v8", {{"unprogrammable", {5, 3, 5, 12}}}, {{2, 5, 0, 0, 0}}, 5,
                  join({0x08, 0x10, 0x00}, ones(5)), join({0x08, 0x10, 0x00}, ones(6)), 2, false},
        FrameCase{"ARowPastTheChipTakesNothingAndReadsOnes", "pld16v8", {}, {{2, 34, 0, 0}, {2, 255, 0}}, 34, {}, ones(9), 3,
                  false},
        FrameCase{"AStoredRowEndsAtItsLastBit", "pld16v8", {}, {join({2, 33}, Bytes(11, 0))}, 33, join(Bytes(10, 0), {0xFC}),
                  join(Bytes(10, 0), {0xFC, 0xFF}), 2, false},
        FrameCase{"TheLargerKindsLongRow", "pld22v10", {}, {join({2, 43}, Bytes(17, 0))}, 43, join(Bytes(16, 0), {0xF0}),
                  join(Bytes(16, 0), {0xF0, 0xFF}), 2, false},
        FrameCase{"UnknownAndShortFramesDoNothing", "pld16v8", {}, {{0, 5, 0}, {9, 5, 0}, {2}, {1}}, 5, ones(8), ones(9), 1,
                  false}),
    testnames::printed);

TEST(SimplePld, AStrobeClearsTheBitsAReadClockedIn)
{
    PldSocket pld("pld16v8");
    pld.power();
    pld.editMode();
    pld.send({2, 7, 0xA5});
    pld.send({1, 7});
    EXPECT_EQ(pld.shiftIn(2), (Bytes{0xA5, 0xFF}));
    // Without the clearing pulse the 16 bits read come first: 00h, no command.
    pld.send({2, 7, 0x00});
    EXPECT_EQ(pld.chip().contents()[7 * 8], 0xA5);
    EXPECT_EQ(pld.chip().commands(), 2u);
    pld.send({1, 7});
    pld.shiftIn(1);
    pld.strobe();
    pld.send({2, 7, 0x00});
    EXPECT_EQ(pld.chip().contents()[7 * 8], 0x00);
    EXPECT_EQ(pld.chip().commands(), 4u);
}

TEST(SimplePld, EditModeFloatsEveryOutputButSdoutAndEndsBelowTheEditVoltage)
{
    PldSocket pld("pld16v8");
    pld.power();
    EXPECT_EQ(pld.sensed(19), PinDrive::High); // erased: every term holds
    pld.editMode();
    for (int pin = 13; pin <= 19; ++pin)
        EXPECT_EQ(pld.sensed(pin), PinDrive::Z) << pin;
    EXPECT_EQ(pld.sensed(12), PinDrive::High);
    pld.send({2, 0, 0xFE});
    pld.send({1, 0});
    EXPECT_EQ(pld.sensed(12), PinDrive::Low);
    pld.socket.setDac(3, 134); // 11.40 V
    EXPECT_EQ(pld.sensed(19), PinDrive::High);
    EXPECT_EQ(pld.sensed(12), PinDrive::High);
    pld.socket.setDac(3, 135); // 11.50 V
    EXPECT_EQ(pld.sensed(19), PinDrive::Z);
}

// The cells of a 2194-fuse map with F0 and the two fuse lines; fuse 32p + c is row c bit p, the
// rest the stored rows in order.
Bytes andNotCells()
{
    std::string fuses(2194, '0');
    fuses.replace(0, 32, "01011111111111111111111111111111");
    fuses.replace(256, 32, "11111011111111111111111111111111");
    const simulator::PldKind& kind = *simulator::findPldKind("pld16v8");
    Bytes contents(kind.contentBytes(), 0);
    for (int f = 0; f < 2194; ++f) {
        const bool one = fuses[static_cast<std::size_t>(f)] == '1';
        if (f < 2048)
            setCell(kind, contents, f % 32, f / 32, one);
        else
            setCell(kind, contents, f < 2112 ? 32 : 33, f < 2112 ? f - 2048 : f - 2112, one);
    }
    return contents;
}

PinDrive level(bool high) { return high ? PinDrive::High : PinDrive::Low; }

TEST(SimplePld, TheAndNotCellsGiveAndOnPin19AndNotOnPin18)
{
    PldSocket pld("pld16v8", {}, andNotCells());
    pld.power();
    for (int inputs = 0; inputs < 8; ++inputs) {
        const bool p2 = inputs & 1, p3 = inputs & 2, p4 = inputs & 4;
        SCOPED_TRACE(inputs);
        pld.set(2, p2);
        pld.set(3, p3);
        pld.set(4, p4);
        EXPECT_EQ(pld.sensed(19), level(p2 && p3));
        EXPECT_EQ(pld.sensed(18), level(!p4));
        for (int pin = 12; pin <= 17; ++pin)
            EXPECT_EQ(pld.sensed(pin), PinDrive::Low) << pin;
    }
}

struct WindowCase {
    const char* name;
    ChipParams params;
    std::uint8_t vccCode; // DAC 1: (code - 13) x 10 mV
    bool drives;
};

void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

class SimplePldWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SimplePldWindow, OutputsFloatOutsideIt)
{
    const WindowCase& k = GetParam();
    PldSocket pld("pld16v8", k.params, andNotCells());
    pld.power(k.vccCode);
    for (int pin = 2; pin <= 9; ++pin)
        pld.set(pin, false);
    for (int pin = 12; pin <= 19; ++pin)
        EXPECT_EQ(pld.sensed(pin) != PinDrive::Z, k.drives) << pin;
}

INSTANTIATE_TEST_SUITE_P(Table, SimplePldWindow,
                         ::testing::Values(WindowCase{"DefaultAt450", {}, 58, true},
                                           WindowCase{"DefaultAt440", {}, 57, false},
                                           WindowCase{"DefaultAt550", {}, 68, true},
                                           WindowCase{"DefaultAt560", {}, 69, false},
                                           WindowCase{"NarrowAt470", {{"window", {480, 520}}}, 60, false},
                                           WindowCase{"NarrowAt500", {{"window", {480, 520}}}, 63, true}),
                         testnames::printed);

struct EnableCase {
    bool pin3, pin4;
    PinDrive pin23;
};

void PrintTo(const EnableCase& row, std::ostream* out) { *out << "pin3 " << row.pin3 << " pin4 " << row.pin4; }

class SimplePldEnable : public ::testing::TestWithParam<EnableCase> {};

// Output 0 (pin 23): enable term 1 is pin 3, sum term 2 is NOT pin 4, sum terms 3 to 9 never hold.
TEST_P(SimplePldEnable, A22V10OutputFloatsWhileItsEnableTermFails)
{
    const simulator::PldKind& kind = *simulator::findPldKind("pld22v10");
    Bytes cells(kind.contentBytes(), 0xFF);
    const auto connect = [&](int column, int term) { setCell(kind, cells, column, term, false); };
    connect(2 * 2, 1);     // signal 2 is pin 3
    connect(2 * 3 + 1, 2); // signal 3 is pin 4, its complement
    for (int term = 3; term <= 9; ++term) {
        connect(0, term);
        connect(1, term);
    }
    PldSocket pld("pld22v10", {}, cells);
    pld.power();
    pld.set(3, GetParam().pin3);
    pld.set(4, GetParam().pin4);
    EXPECT_EQ(pld.sensed(23), GetParam().pin23);
    EXPECT_EQ(pld.sensed(22), PinDrive::High); // erased: enabled, its terms hold
}

INSTANTIATE_TEST_SUITE_P(Table, SimplePldEnable,
                         ::testing::Values(EnableCase{false, false, PinDrive::Z}, EnableCase{false, true, PinDrive::Z},
                                           EnableCase{true, false, PinDrive::High},
                                           EnableCase{true, true, PinDrive::Low}),
                         testnames::printed);

TEST(SimplePld, CellsParametersAndSecuritySurviveTheStateFile)
{
    PldSocket pld("pld16v8", {{"window", {460, 540}}, {"unprogrammable", {0, 0, 33, 81}}});
    pld.power();
    pld.editMode();
    pld.send({2, 0, 0x00, 0x00});
    pld.send({2, 33, 0x12});
    pld.send({4});
    simulator::SimState state;
    state.socket = testsim::chip("pld16v8", pld.chip().params());
    state.socket.contents = pld.chip().contents();
    const auto parsed = simulator::parseState(simulator::formatState(state));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, state);
    EXPECT_EQ(parsed->socket.params, (ChipParams{{"window", {460, 540}}, {"unprogrammable", {0, 0, 33, 81}}, {"secured", {1}}}));

    PldSocket again("pld16v8", parsed->socket.params, parsed->socket.contents);
    EXPECT_TRUE(again.chip().secured());
    EXPECT_TRUE(again.chip().cell(0, 0));
    EXPECT_FALSE(again.chip().cell(0, 1));
    EXPECT_FALSE(again.chip().cell(33, 0));
    EXPECT_TRUE(again.chip().cell(33, 1));
    EXPECT_EQ(again.chip().window().low, 460);
    again.power();
    again.editMode();
    again.send({3});
    EXPECT_EQ(again.readRow(33, 2), ones(2));
    EXPECT_EQ(again.chip().params(), (ChipParams{{"window", {460, 540}}, {"unprogrammable", {0, 0, 33, 81}}}));
}

struct RefusedCase {
    const char* name;
    const char* kind;
    ChipParams params;
    std::size_t contents;
};

void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class SimplePldRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SimplePldRefuses, UnsoundParametersAndContents)
{
    const RefusedCase& k = GetParam();
    EXPECT_EQ(simulator::makeChip(k.kind, k.params, Bytes(k.contents, 0xFF)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimplePldRefuses,
    ::testing::Values(RefusedCase{"ContentsOneShort", "pld16v8", {}, 274},
                      RefusedCase{"ContentsOfTheOtherKind", "pld22v10", {}, 275},
                      RefusedCase{"UnprogrammableOdd", "pld16v8", {{"unprogrammable", {5}}}, 0},
                      RefusedCase{"UnprogrammableRowPastTheChip", "pld16v8", {{"unprogrammable", {34, 0}}}, 0},
                      RefusedCase{"UnprogrammableBitPastAStoredRow", "pld16v8", {{"unprogrammable", {33, 82}}}, 0},
                      RefusedCase{"UnprogrammableBitPastAColumnRow", "pld22v10", {{"unprogrammable", {0, 132}}}, 0},
                      RefusedCase{"SecuredTwo", "pld16v8", {{"secured", {2}}}, 0},
                      RefusedCase{"WindowReversed", "pld16v8", {{"window", {550, 450}}}, 0},
                      RefusedCase{"WindowOneValue", "pld22v10", {{"window", {450}}}, 0},
                      RefusedCase{"ForeignParameter", "pld16v8", {{"bits", {8}}}, 0}),
    testnames::printed);

} // namespace
