#include "programmer/primitives/apply_vector.h"

#include "programmer/commands/device_commands.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_pins.h"
#include "programmer/primitives/refusal.h"
#include "wire/socket_lines.h"

#include <algorithm>
#include <cstring>

namespace programmer {

namespace {

std::size_t textBytes(std::int16_t pinCount) { return static_cast<std::size_t>(std::max<int>(pinCount, 0)) + 1; }

bool isSensed(char c) { return c == 'H' || c == 'L' || c == 'Z'; }

class VectorRun {
public:
    explicit VectorRun(FunTestDataT& data)
        : data_(data), offset_((wire::kSocketLines - data.pinCount) / 2),
          length_(static_cast<int>(strnlen(data.vector.data(), static_cast<std::size_t>(data.pinCount))))
    {
    }

    bool idleStates()
    {
        const int x = std::min<int>(data_.xState, 2);
        return walk([x](char c) {
            switch (c) {
            case 'C': return 0;
            case 'H': case 'L': case 'Z': return 2;
            case 'K': return 1;
            case 'X': return x;
            default: return -1;
            }
        });
    }

    bool levels()
    {
        return walk([](char c) { return c == '0' ? 0 : c == '1' ? 1 : c == 'F' ? 2 : -1; });
    }

    bool clockPulses()
    {
        for (int i = 0; i < length_; ++i) {
            const char c = data_.vector[static_cast<std::size_t>(i)];
            const bool high = c == 'C' || c == 'D';
            if ((high || c == 'K' || c == 'U') && !(send(i, high ? 1 : 0) && send(i, high ? 0 : 1)))
                return false;
        }
        return true;
    }

    // Senses every expected pin with the released lines pulled to `pull`.
    template <typename Use>
    bool read(std::uint8_t pull, Use use)
    {
        if (!lptSendByte(wire::cmd::kInputControl) || !lptSendByte(pull))
            return false;
        for (int i = 0; i < length_; ++i) {
            if (!isSensed(data_.vector[static_cast<std::size_t>(i)]))
                continue;
            std::uint8_t level = 0;
            if (!lptSensePinTo(level, pinByte(i)) || linkFailed())
                return false;
            use(static_cast<std::size_t>(i), static_cast<char>(level));
        }
        return true;
    }

    void judge(std::size_t i, char level)
    {
        char& result = data_.result[i];
        result = level != data_.readBack[i] ? 'Z' : level ? 'H' : 'L';
        const bool differs = result != data_.vector[i];
        if (differs)
            data_.passed = 0;
        data_.markers[i] = differs ? '^' : ' ';
    }

    int length() const { return length_; }

private:
    std::uint8_t pinByte(int i) const { return static_cast<std::uint8_t>((offset_ + i) * 4); }

    bool send(int i, int function) { return lptSendPinByte(static_cast<std::uint8_t>(pinByte(i) + function)); }

    template <typename Function>
    bool walk(Function functionOf)
    {
        for (int i = 0; i < length_; ++i) {
            const int function = functionOf(data_.vector[static_cast<std::size_t>(i)]);
            if (function >= 0 && !send(i, function))
                return false;
        }
        return true;
    }

    FunTestDataT& data_;
    int offset_;
    int length_;
};

} // namespace

FunTestDataT::FunTestDataT(std::int16_t count, std::uint16_t x)
    : pinCount(count), xState(x), vector(textBytes(count)), result(textBytes(count)), readBack(textBytes(count)),
      markers(textBytes(count))
{
}

bool applyVector(FunTestDataT& data)
{
    if (data.pinCount < 1 || data.pinCount > wire::kSocketLines || data.vector.size() < textBytes(data.pinCount))
        return refuseOperand();
    data.passed = 1;
    data.result = data.vector;
    setStreamTimeout(2);
    kernelStatusSet(KST_OK);
    VectorRun run(data);
    if (!run.idleStates() || !run.levels() || !run.clockPulses())
        return false;
    if (!run.read(0x0F, [&](std::size_t i, char level) { data.readBack[i] = level; }))
        return false;
    std::fill(data.markers.begin(), data.markers.end(), ' ');
    if (!run.read(0x00, [&](std::size_t i, char level) { run.judge(i, level); }))
        return false;
    data.markers[static_cast<std::size_t>(run.length())] = '\0';
    return true;
}

} // namespace programmer
