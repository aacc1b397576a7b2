/*
 * Writes records through forEachRecord until one would start above FFFF, then tells the operator
 * about the limit.
 */
#include "buffers/formats/sixteen_bit_writer.h"

#include "buffers/formats/record_format.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

namespace buffers {

bool writeWithin64K(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count,
                    std::uint32_t recordSize, StatusSlot limitMessage, const RecordWrite& write)
{
    bool limited = false;
    const bool ok = forEachRecord(out, buffer, address, count, recordSize, 0,
                                  [&](std::uint32_t a, const std::uint8_t* data, std::uint32_t n) {
                                      // In 32-byte records from FFE0 the first fills up to FFFF;
                                      // the next starts at 10000 and stops the loop.
                                      if (a > 0xFFFF) {
                                          limited = true;
                                          return false;
                                      }
                                      write(a, data, n);
                                      return true;
                                  });
    // The limit does not change the result: ok reflects only the stream, so the MOS writer still
    // adds its end record.
    if (limited)
        infoBox("%s", statusMessages[limitMessage]);
    return ok;
}

} // namespace buffers
