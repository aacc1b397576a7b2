/*
 * Turns 10-byte variable records into TVar objects and back, and computes the value each one
 * presents. fromRecord is the single parser: voltage, time and number pack their arguments into a
 * record and send it through the same code, so built and loaded variables meet the same checks.
 * evaluate derives value from the decoded fields and has to run again after parameter is edited.
 * writeRecord takes its last four bytes from the record as read or built, so such an edit does not
 * reach the stream.
 */
#include "programmer/devcode/var.h"

#include "framework/streams/opstream.h"
#include "programmer/devcode/link_chain.h"
#include "programmer/devcode/voltage.h"

#include <algorithm>
#include <limits>

namespace programmer {

namespace {

// Little-endian: bytes 34 12 (hex) give 0x1234. The caller must keep at + 1 inside the span.
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

constexpr std::int64_t kTimeFactor[] = {1, 100, 100000};

} // namespace

bool TVar::fromRecord(std::span<const std::uint8_t, kVarRecordSize> r, TVar& var, std::string& error)
{
    // Decoded into a local and copied out at the end, so var stays untouched when a check fails.
    TVar v;
    v.kind = static_cast<std::int16_t>(u16At(r, 0));
    v.index = u16At(r, 2);
    v.storedDialog_ = static_cast<std::int16_t>(u16At(r, 4));
    v.dialog = v.storedDialog_;
    // Kept whatever the kind, so that a record whose kind has no case below can still be written
    // back with its own bytes.
    std::copy(r.begin() + 6, r.end(), v.raw_.begin());
    switch (v.kind) {
    case kVarVoltage:
        v.parameter = static_cast<std::int16_t>(u16At(r, 6));
        // Signed on purpose: byte FF becomes -1 and is refused by the range check instead of
        // passing as 255.
        v.channel = static_cast<std::int8_t>(r[8]);
        v.adjustment = static_cast<std::int8_t>(r[9]);
        if (v.channel < 0 || v.channel >= kDacChannels) {
            error = "variable " + std::to_string(v.index) + " on DAC channel " + std::to_string(v.channel) +
                    ", 0 to 3 allowed";
            return false;
        }
        break;
    case kVarTime:
        v.unit = u16At(r, 6);
        v.parameter = u16At(r, 8);
        if (v.unit > 2) {
            error = "variable " + std::to_string(v.index) + " with time unit " + std::to_string(v.unit) +
                    ", 0 to 2 allowed";
            return false;
        }
        break;
    case kVarNumber:
        v.parameter = static_cast<std::int32_t>(u16At(r, 6) | std::uint32_t{u16At(r, 8)} << 16);
        break;
    default:
        break; // other kinds: parameter and value 0
    }
    var = v;
    return true;
}

namespace {

// Lays the arguments out as fromRecord expects them. The reason for a refusal is dropped, and the
// result is then a default TVar, of kind 0 and index 0.
TVar make(std::int32_t kind, std::uint16_t index, std::int16_t dialog, std::array<std::uint8_t, 4> raw)
{
    std::array<std::uint8_t, kVarRecordSize> r{};
    r[0] = static_cast<std::uint8_t>(kind);
    r[1] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(kind) >> 8);
    r[2] = static_cast<std::uint8_t>(index);
    r[3] = static_cast<std::uint8_t>(index >> 8);
    r[4] = static_cast<std::uint8_t>(dialog);
    r[5] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(dialog) >> 8);
    std::copy(raw.begin(), raw.end(), r.begin() + 6);
    TVar v;
    std::string ignored;
    TVar::fromRecord(r, v, ignored);
    return v;
}

std::array<std::uint8_t, 4> le(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

} // namespace

TVar TVar::voltage(std::uint16_t index, std::int16_t dialog, std::int16_t volts10mV, std::int8_t channel,
                   std::int8_t adjustment)
{
    const auto v = static_cast<std::uint16_t>(volts10mV);
    return make(kVarVoltage, index, dialog,
                {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(channel),
                 static_cast<std::uint8_t>(adjustment)});
}

TVar TVar::time(std::uint16_t index, std::int16_t dialog, std::uint16_t unit, std::uint16_t amount)
{
    // The unit goes in the low half and the amount in the high half, which puts them at record
    // bytes 6 and 8.
    return make(kVarTime, index, dialog, le(unit | std::uint32_t{amount} << 16));
}

TVar TVar::number(std::uint16_t index, std::int16_t dialog, std::int32_t value)
{
    return make(kVarNumber, index, dialog, le(static_cast<std::uint32_t>(value)));
}

void TVar::writeRecord(framework::opstream& os) const
{
    os.writeI16(static_cast<std::int16_t>(kind));
    os.writeU16(index);
    os.writeI16(storedDialog_);
    os.writeBytes(raw_);
}

std::int32_t TVar::evaluate()
{
    switch (kind) {
    case kVarVoltage: {
        // parameter is 32 bits wide and editable, so it is limited before narrowing: 40000 becomes
        // 32767 rather than wrapping to -25536.
        const auto volts = static_cast<std::int16_t>(std::clamp<std::int32_t>(parameter, INT16_MIN, INT16_MAX));
        // The adjustment applies even at voltage 0, where the code is 0: +3 gives 3, while -5 is
        // held at 0.
        value = std::clamp(voltageCode(volts, channel) + adjustment, 0, 255);
        break;
    }
    case kVarTime: {
        // Multiplied in 64 bits because the product can exceed an i32: amount 5 in unit 1 gives
        // 500, but 65535 in unit 2 gives 6553500000, which is then limited to 2147483647. A unit
        // outside the table gives 0.
        const std::int64_t wide = std::int64_t{parameter} * (unit >= 0 && unit <= 2 ? kTimeFactor[unit] : 0);
        value = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max()));
        break;
    }
    default:
        value = parameter;
        break;
    }
    return value;
}

bool TVar::bind(LinkChain& chain, std::uint16_t familyId)
{
    // Checked before anything else, so a refused variable is neither evaluated nor handed to the
    // binder.
    if (!chain.checkIndex(kCodeFamily, familyId, "variable index", index, chain.header().varCount))
        return false;
    evaluate();
    chain.binder().bindVariable(index, this);
    return true;
}

} // namespace programmer
