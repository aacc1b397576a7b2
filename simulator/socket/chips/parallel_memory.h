#pragma once
// A 28-pin parallel memory: VPP 1, A12 2, A7-A0 3-10, D0-D2 11-13, GND 14, D3-D7 15-19, /CE 20,
// A10 21, /OE 22, A11 23, A9 24, A8 25, A13 26, A14 27, VCC 28. The EPROM holds 32 K x 8 and is
// programmed by low pulses on /CE under VPP; the EEPROM holds 8 K x 8, takes /WE on pin 27 and
// leaves pins 1 and 26 unconnected. With A9 at 11.50 V or more a read gives the manufacturer code
// (A0 low) or the device code (A0 high). Contents are non-volatile.
#include "simulator/socket/chip_model.h"

#include <set>

namespace simulator {

struct MemorySetup {
    bool eeprom = false;
    std::uint8_t blank = 0xFF;
    std::uint8_t manufacturer = 0x20;
    std::uint8_t device = 0x0D;
    std::vector<std::uint8_t> contents; // empty: erased
    std::map<std::uint32_t, std::uint8_t> stuck; // cells that keep this value whatever is written
    std::set<std::uint32_t> unprogrammable;      // cells that writes leave as they are
};

class ParallelMemory final : public ChipModel {
public:
    explicit ParallelMemory(MemorySetup setup);
    const char* kind() const override { return setup_.eeprom ? "eeprom" : "eprom"; }
    int pinCount() const override { return 28; }
    PinRole role(int pin) const override;
    SupplyWindow window() const override { return {450, 650}; }
    void update(const std::vector<int>& volts, std::vector<PinDrive>& drives) override;
    void powerLost() override { fresh_ = true; }
    std::vector<std::uint8_t> contents() const override { return setup_.contents; }
    ChipParams params() const override;
    unsigned long writeCount() const override { return writes_; }

    std::size_t size() const { return setup_.contents.size(); }

private:
    std::uint32_t address(const std::vector<int>& volts) const;
    std::uint8_t data(const std::vector<int>& volts) const;
    void write(std::uint32_t address, std::uint8_t value);

    MemorySetup setup_;
    bool strobeWasLow_ = false;
    bool fresh_ = true;
    unsigned long writes_ = 0;
};

} // namespace simulator
