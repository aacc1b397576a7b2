/*
 * Streams a single device as a name followed by eight 16-bit numbers; read and write must keep the
 * same order and widths.
 */
#include "programmer/devlib/device.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

namespace programmer {

void TDevice::read(framework::ipstream& is)
{
    name = is.readString(kMaxStreamDeviceName).value_or("");
    // Signed on the stream but unsigned in memory: a stored -1 becomes 65535, and write casts it
    // back to the same bits.
    familyIndex = static_cast<std::uint16_t>(is.readI16());
    codeId = static_cast<std::uint16_t>(is.readI16());
    type = is.readI16();
    manCode = is.readU16();
    devCode = is.readU16();
    adapter = is.readI16();
    note = is.readI16();
    reqMask = is.readU16();
}

void TDevice::write(framework::opstream& os) const
{
    // All three are checked before the first byte goes out, so a number that does not fit leaves
    // no partial record.
    for (std::int32_t v : {type, adapter, note})
        if (v < INT16_MIN || v > INT16_MAX) {
            os.fail("device \"" + name + "\": number " + std::to_string(v) + " does not fit 16 bits");
            return;
        }
    os.writeString(name, kMaxStreamDeviceName);
    os.writeI16(static_cast<std::int16_t>(familyIndex));
    os.writeI16(static_cast<std::int16_t>(codeId));
    os.writeI16(static_cast<std::int16_t>(type));
    os.writeU16(manCode);
    os.writeU16(devCode);
    os.writeI16(static_cast<std::int16_t>(adapter));
    os.writeI16(static_cast<std::int16_t>(note));
    os.writeU16(reqMask);
}

} // namespace programmer
