#pragma once
// The link over a port table of simulated programmers, on a fake clock that every status read
// moves on by one tick, so time-outs expire without waiting.
#include "platform/port/port_table.h"
#include "platform/tick_clock.h"
#include "programmer/commands/command_state.h"
#include "programmer/kernel/kernel_status.h"
#include "programmer/link/link_state.h"
#include "programmer/link/lpt_ports.h"
#include "programmer/wire/wire_protocol.h"
#include "simulator/sim_programmer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testlink {

class ClockedPort final : public platform::ParallelPort {
public:
    ClockedPort(platform::PortRegisters& device, platform::FakeTickClock& clock, const unsigned& ticksPerRead)
        : device_(device), clock_(clock), ticksPerRead_(ticksPerRead) {}
    bool claim() override { return true; }
    void release() override {}
    void writeData(std::uint8_t value) override { device_.writeData(value); }
    void writeControl(std::uint8_t value) override { device_.writeControl(value); }
    std::uint8_t readStatus() override
    {
        clock_.advance(ticksPerRead_);
        return device_.readStatus();
    }

private:
    platform::PortRegisters& device_;
    platform::FakeTickClock& clock_;
    const unsigned& ticksPerRead_;
};

// Candidate i is devices[i]; a null entry cannot be opened.
class DeviceProvider final : public platform::PortProvider {
public:
    DeviceProvider(platform::FakeTickClock& clock, std::vector<platform::PortRegisters*> devices)
        : clock_(clock), devices_(std::move(devices)) {}
    std::size_t candidateCount() override { return devices_.size(); }
    std::unique_ptr<platform::ParallelPort> open(std::size_t i) override
    {
        if (!devices_[i])
            return nullptr;
        return std::make_unique<ClockedPort>(*devices_[i], clock_, ticksPerRead);
    }

    unsigned ticksPerRead = 1;

private:
    platform::FakeTickClock& clock_;
    std::vector<platform::PortRegisters*> devices_;
};

inline void resetProgrammerModules()
{
    programmer::linkReset();
    programmer::commandsReset();
    programmer::kernelStatusReset();
}

// One simulated programmer on LPT1, selected, with its trace on.
class SimLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgrammerModules();
        programmer::linkStart(table, clock);
        programmer::detectLptPorts();
        programmer::selectLptPort(0);
        sim.setTrace(true);
    }
    void TearDown() override { resetProgrammerModules(); }

    std::vector<std::uint8_t> sent(simulator::Channel channel) const
    {
        std::vector<std::uint8_t> bytes;
        for (const auto& strobe : sim.strobes())
            if (strobe.channel == channel)
                bytes.push_back(strobe.byte);
        return bytes;
    }
    std::vector<std::uint8_t> commandBytes() const { return sent(simulator::Channel::Command); }
    std::vector<std::uint8_t> pinBytes() const { return sent(simulator::Channel::Pin); }

    platform::FakeTickClock clock;
    simulator::SimProgrammer sim;
    DeviceProvider provider{clock, {&sim}};
    platform::PortTable table{provider};
};

// Bytes helpers for expected traces.
inline constexpr std::uint8_t G1 = wire::kGuard1;
inline constexpr std::uint8_t G2 = wire::kGuard2;

inline std::vector<std::uint8_t> bytes(std::initializer_list<std::uint8_t> list) { return list; }

inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<std::uint8_t> zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

} // namespace testlink
