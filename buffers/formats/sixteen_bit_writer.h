#pragma once
// The writing loop of the formats with 16-bit addresses and no extension records: records
// up to address 0xFFFF, then the information box on the 64 KB limit when data is left.
#include "services/message_tables.h"

#include <cstdint>
#include <functional>
#include <ostream>

namespace buffers {

class TBuffer;

using RecordWrite = std::function<void(std::uint32_t address, const std::uint8_t* data, std::uint32_t n)>;

// Answers whether the stream is still good. `limitMessage` is the status-table slot of the box.
bool writeWithin64K(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count,
                    std::uint32_t recordSize, StatusSlot limitMessage, const RecordWrite& write);

} // namespace buffers
