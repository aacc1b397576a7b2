#pragma once
// The table of parallel ports LPT1 to LPT3, standing in for the BIOS data area.
#include "platform/port/port_registers.h"

#include <array>
#include <memory>

namespace platform {

class PortTable final : public PortRegisters {
public:
    static constexpr int kMaxPorts = 3;

    explicit PortTable(PortProvider& provider) : provider_(provider) {}
    ~PortTable() override;
    PortTable(const PortTable&) = delete;
    PortTable& operator=(const PortTable&) = delete;

    // Of the first three candidates, those that open and can be claimed form the table, packed:
    // entry n - 1 is LPT n. Each probed port is released again. Returns the count.
    int detect();
    int count() const { return count_; }

    // Claims entry i and releases the previous selection; refuses an index outside the table.
    bool select(int i);
    int selected() const { return selected_; }

    // The registers of the selected port. With none selected, or when its claim failed, writes go
    // nowhere and the status reads 0: never ready.
    void writeData(std::uint8_t value) override;
    void writeControl(std::uint8_t value) override;
    std::uint8_t readStatus() override;

private:
    ParallelPort* live() const;
    void clear();

    PortProvider& provider_;
    std::array<std::unique_ptr<ParallelPort>, kMaxPorts> ports_{};
    int count_ = 0;
    int selected_ = -1;
    bool claimed_ = false;
};

} // namespace platform
