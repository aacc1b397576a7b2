#include "simulator/socket/chips/parallel_memory.h"

#include <array>

namespace simulator {

namespace {

constexpr int kVpp = 1, kGround = 14, kChipEnable = 20, kOutputEnable = 22, kA9 = 24, kA13 = 26, kWriteEnable = 27,
              kSupply = 28;
constexpr std::array<int, 15> kAddressPins = {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 27}; // A0 to A14
constexpr std::array<int, 8> kDataPins = {11, 12, 13, 15, 16, 17, 18, 19};                      // D0 to D7
constexpr int kIdVoltage = 1150;
constexpr int kVppLow = 1200, kVppHigh = 1350;
constexpr std::size_t kEpromSize = 32 * 1024, kEepromSize = 8 * 1024;

int at(const std::vector<int>& volts, int pin) { return volts[static_cast<std::size_t>(pin - 1)]; }
bool high(const std::vector<int>& volts, int pin) { return isHigh(at(volts, pin)); }

} // namespace

ParallelMemory::ParallelMemory(MemorySetup setup) : setup_(std::move(setup))
{
    setup_.contents.resize(setup_.eeprom ? kEepromSize : kEpromSize, setup_.blank);
    for (const auto& [cell, value] : setup_.stuck)
        if (cell < setup_.contents.size())
            setup_.contents[cell] = value;
}

PinRole ParallelMemory::role(int pin) const
{
    if (pin == kGround)
        return PinRole::Ground;
    if (pin == kSupply)
        return PinRole::Supply;
    if (setup_.eeprom && (pin == kVpp || pin == kA13))
        return PinRole::NoConnect;
    for (int d : kDataPins)
        if (d == pin)
            return PinRole::TriState;
    return PinRole::Input;
}

std::uint32_t ParallelMemory::address(const std::vector<int>& volts) const
{
    const std::size_t bits = setup_.eeprom ? 13 : 15;
    std::uint32_t a = 0;
    for (std::size_t i = 0; i < bits; ++i)
        if (high(volts, kAddressPins[i]))
            a |= 1u << i;
    return a;
}

std::uint8_t ParallelMemory::data(const std::vector<int>& volts) const
{
    std::uint8_t d = 0;
    for (std::size_t i = 0; i < kDataPins.size(); ++i)
        if (high(volts, kDataPins[i]))
            d = static_cast<std::uint8_t>(d | (1u << i));
    return d;
}

void ParallelMemory::write(std::uint32_t cell, std::uint8_t value)
{
    if (cell >= setup_.contents.size() || setup_.stuck.count(cell) || setup_.unprogrammable.count(cell))
        return;
    setup_.contents[cell] = value;
    ++writes_;
}

void ParallelMemory::update(const std::vector<int>& volts, std::vector<PinDrive>& drives)
{
    const bool chipEnabled = !high(volts, kChipEnable);
    const bool outputEnabled = !high(volts, kOutputEnable);
    // The write strobe: /WE on the EEPROM, /CE on the EPROM; a cell is written as it ends.
    const bool strobeLow = setup_.eeprom ? !high(volts, kWriteEnable) : chipEnabled;
    const bool strobeEnded = !fresh_ && strobeWasLow_ && !strobeLow;
    fresh_ = false;
    strobeWasLow_ = strobeLow;
    if (strobeEnded && !outputEnabled) {
        const std::uint32_t cell = address(volts);
        if (setup_.eeprom && chipEnabled)
            write(cell, data(volts));
        else if (!setup_.eeprom && at(volts, kVpp) >= kVppLow && at(volts, kVpp) <= kVppHigh)
            write(cell, static_cast<std::uint8_t>(setup_.contents[cell] & data(volts)));
    }
    std::uint8_t shown = 0;
    const bool reading = chipEnabled && outputEnabled;
    if (reading) {
        if (at(volts, kA9) >= kIdVoltage)
            shown = high(volts, kAddressPins[0]) ? setup_.device : setup_.manufacturer;
        else
            shown = setup_.contents[address(volts)];
    }
    for (std::size_t i = 0; i < kDataPins.size(); ++i)
        drives[static_cast<std::size_t>(kDataPins[i] - 1)] =
            !reading ? PinDrive::Z : ((shown >> i) & 1) ? PinDrive::High : PinDrive::Low;
}

ChipParams ParallelMemory::params() const
{
    ChipParams p = {{"blank", {setup_.blank}}, {"codes", {setup_.manufacturer, setup_.device}}};
    if (!setup_.stuck.empty()) {
        auto& list = p["stuck"];
        for (const auto& [cell, value] : setup_.stuck) {
            list.push_back(static_cast<long>(cell));
            list.push_back(value);
        }
    }
    if (!setup_.unprogrammable.empty())
        p["unprogrammable"].assign(setup_.unprogrammable.begin(), setup_.unprogrammable.end());
    return p;
}

} // namespace simulator
