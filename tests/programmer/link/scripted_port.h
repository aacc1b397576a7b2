/*
 * Stands in for the parallel port so that link code can run without hardware. The fixture starts
 * the link with a fake clock and a port table, and detection and selection then make the provider
 * open its single port. The provider also passes a plain pointer to that port back to the fixture,
 * through which tests set the status script and read the event log. Reads and writes share one
 * log, so their relative order can be checked.
 */
#pragma once
// A port whose status reads follow a script and whose writes are logged, for the link's own tests.
#include "platform/port/port_table.h"
#include "platform/tick_clock.h"
#include "programmer/commands/command_state.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/link_state.h"
#include "programmer/link/lpt_ports.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace testlink {

struct PortEvent {
    char what; // 'D' data write, 'C' control write, 'S' status read
    std::uint8_t value;
    bool operator==(const PortEvent&) const = default;
};

class ScriptedPort final : public platform::ParallelPort {
public:
    bool claim() override { return true; }
    void release() override {}
    void writeData(std::uint8_t v) override
    {
        data = v;
        events.push_back({'D', v});
    }
    void writeControl(std::uint8_t v) override { events.push_back({'C', v}); }
    std::uint8_t readStatus() override
    {
        // With no script set the port answers 0, which the link takes as not ready.
        const std::uint8_t s = status ? status() : 0;
        events.push_back({'S', s});
        return s;
    }

    // Status reads after the last strobe (control written 0 or 4 after 1 or 5).
    std::size_t readsAfterLastStrobe() const
    {
        std::size_t reads = 0;
        // Walks back from the newest event and stops at the first write, so the count is right
        // only while the strobe is the last thing written.
        for (auto it = events.rbegin(); it != events.rend() && it->what == 'S'; ++it)
            ++reads;
        return reads;
    }
    std::vector<std::uint8_t> pinBytes() const
    {
        std::vector<std::uint8_t> sent;
        std::uint8_t last = 0;
        // A pin byte counts only when control 5 is followed at once by 4; the value is the last
        // data written before it. Command strobes, 1 then 0, are passed over. The bound is written
        // as i + 1 so that an empty log does not underflow.
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            if (events[i].what == 'D')
                last = events[i].value;
            if (events[i].what == 'C' && events[i].value == 5 && events[i + 1] == PortEvent{'C', 4})
                sent.push_back(last);
        }
        return sent;
    }

    std::function<std::uint8_t()> status;
    std::uint8_t data = 0;
    std::vector<PortEvent> events;
};

class OnePort final : public platform::PortProvider {
public:
    explicit OnePort(ScriptedPort*& live) : live_(live) {}
    std::size_t candidateCount() override { return 1; }
    std::unique_ptr<platform::ParallelPort> open(std::size_t) override
    {
        auto port = std::make_unique<ScriptedPort>();
        // The table's side owns the port, so this pointer is good only as long as that port lives.
        live_ = port.get();
        return port;
    }

private:
    ScriptedPort*& live_;
};

class ScriptedLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmer::linkStart(table, clock);
        programmer::detectLptPorts();
        programmer::selectLptPort(0);
        // Detection and selection may leave events of their own, so the log is emptied for tests
        // that look at fixed positions.
        port->events.clear();
    }
    platform::FakeTickClock clock;
    ScriptedPort* port = nullptr;
    // Declaration order matters: the provider holds a reference to the pointer above it, and the
    // table is built on the provider.
    OnePort provider{port};
    platform::PortTable table{provider};
};

} // namespace testlink
