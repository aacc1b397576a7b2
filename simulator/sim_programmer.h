#pragma once
// The simulated VOSKAR-MX at the register level: it decodes strobes from the control register,
// latches the data byte, keeps its ready line busy for a while after each strobe, and shows reply
// nibbles on the status register.
#include "platform/port/port_registers.h"
#include "simulator/firmware.h"
#include "simulator/sim_types.h"

#include <vector>

namespace simulator {

class SimProgrammer final : public platform::PortRegisters {
public:
    explicit SimProgrammer(SimState state = {}) : firmware_(std::move(state)) {}

    void writeData(std::uint8_t value) override
    {
        data_ = value;
        readRun_ = 0;
    }
    void writeControl(std::uint8_t value) override;
    std::uint8_t readStatus() override;

    Faults& faults() { return faults_; }
    // Link back up after a disconnection or death: packet assembly starts afresh, memory stays.
    void reconnect();

    // The (channel, byte) trace and the decoded packets; off by default.
    void setTrace(bool on);
    const std::vector<Strobe>& strobes() const { return strobes_; }
    void clearTrace();

    Firmware& firmware() { return firmware_; }
    const Firmware& firmware() const { return firmware_; }
    const std::vector<Violation>& violations() const { return firmware_.violations(); }
    std::uint64_t strobeCount() const { return strobeCount_; }
    // The most status reads seen in a row with no register write between them.
    unsigned longestReadRun() const { return longestRun_; }

private:
    bool offline() const { return faults_.disconnected || faults_.diesAfterStrobes == 0; }
    void strobe(Channel channel);
    std::uint8_t answerBits() const;

    Firmware firmware_;
    Faults faults_;
    std::uint8_t data_ = 0;
    std::uint8_t control_ = wire::kControlIdle;
    unsigned busyLeft_ = 0;
    bool presenting_ = false;
    std::uint8_t presented_ = 0;
    bool trace_ = false;
    std::vector<Strobe> strobes_;
    std::uint64_t strobeCount_ = 0;
    unsigned readRun_ = 0;
    unsigned longestRun_ = 0;
};

} // namespace simulator
