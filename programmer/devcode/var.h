#pragma once
// One kernel variable, built from its 10-byte record: a voltage (units of 10 mV on a DAC
// channel, with an adjustment in DAC steps), a time (an amount of us, ms or s) or a number.
// The kernel and the algorithm code read its value; the operator edits its parameter.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace framework {
class opstream;
}

namespace programmer {

class LinkChain;

inline constexpr std::size_t kVarRecordSize = 10;

enum VarKind : std::int32_t { kVarVoltage = 0, kVarTime = 1, kVarNumber = 2 };

class TVar {
public:
    TVar() = default;
    // False with the reason for a time unit above 2 or a DAC channel outside 0..3.
    static bool fromRecord(std::span<const std::uint8_t, kVarRecordSize> record, TVar& var, std::string& error);
    static TVar voltage(std::uint16_t index, std::int16_t dialog, std::int16_t volts10mV, std::int8_t channel,
                        std::int8_t adjustment);
    static TVar time(std::uint16_t index, std::int16_t dialog, std::uint16_t unit, std::uint16_t amount);
    static TVar number(std::uint16_t index, std::int16_t dialog, std::int32_t value);

    void writeRecord(framework::opstream& os) const;

    // Value of the parameter: a DAC code clamped to a byte, the time in programmer units
    // (saturating at the i32 maximum), or the parameter itself; stored and returned.
    std::int32_t evaluate();
    // Evaluates and enters the variable at its kernel index; refuses an index past the table.
    bool bind(LinkChain& chain, std::uint16_t familyId);

    std::int32_t kind = 0;
    std::int32_t parameter = 0;
    std::int32_t value = 0;
    std::int16_t channel = 0;
    std::int16_t adjustment = 0;
    std::uint16_t index = 0;
    std::int32_t dialog = 0;
    std::int32_t unit = 0;

private:
    std::int16_t storedDialog_ = 0; // as the record holds it
    std::array<std::uint8_t, 4> raw_{}; // parameter bytes of the record, kept for writing
};

} // namespace programmer
