#include "platform/port/port_table.h"

#include <algorithm>

namespace platform {

PortTable::~PortTable() { clear(); }

void PortTable::clear()
{
    if (ParallelPort* port = live())
        port->release();
    for (auto& port : ports_)
        port.reset();
    count_ = 0;
    selected_ = -1;
    claimed_ = false;
}

int PortTable::detect()
{
    clear();
    const std::size_t candidates = std::min<std::size_t>(provider_.candidateCount(), kMaxPorts);
    for (std::size_t i = 0; i < candidates; ++i) {
        auto port = provider_.open(i);
        if (!port || !port->claim())
            continue;
        port->release();
        ports_[static_cast<std::size_t>(count_++)] = std::move(port);
    }
    return count_;
}

bool PortTable::select(int i)
{
    if (i < 0 || i >= count_)
        return false;
    if (ParallelPort* port = live())
        port->release();
    selected_ = i;
    claimed_ = ports_[static_cast<std::size_t>(i)]->claim();
    return true;
}

ParallelPort* PortTable::live() const
{
    return claimed_ ? ports_[static_cast<std::size_t>(selected_)].get() : nullptr;
}

void PortTable::writeData(std::uint8_t value)
{
    if (ParallelPort* port = live())
        port->writeData(value);
}

void PortTable::writeControl(std::uint8_t value)
{
    if (ParallelPort* port = live())
        port->writeControl(value);
}

std::uint8_t PortTable::readStatus()
{
    ParallelPort* port = live();
    return port ? port->readStatus() : 0;
}

} // namespace platform
