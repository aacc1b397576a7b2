#include "ui/numeric/num_input_line.h"

#include "ui/numeric/number_text.h"

#include <stdexcept>

namespace ui {

namespace {

std::uint32_t checkedRadix(std::uint32_t radix)
{
    if (radix < 2 || radix > 36)
        throw std::invalid_argument("numeric input line: radix " + std::to_string(radix) + " is not 2 to 36");
    return radix;
}

// A limit as the range message shows it: "255 ( ffh ) ".
std::string limitText(std::uint32_t v)
{
    return formatUnsigned(v, 10, false) + " ( " + formatUnsigned(v, 16, false) + "h ) ";
}

} // namespace

TNumInputLine::TNumInputLine(const framework::TRect& bounds, std::size_t limit, std::uint32_t aRadix,
                             std::uint32_t aMax, std::uint32_t aMin)
    : TNumericLine(bounds, limit), radix(checkedRadix(aRadix)), max(aMax), min(aMin)
{
}

std::string TNumInputLine::problem() const
{
    const UnsignedReading r = readUnsigned(data, radix);
    if (!r.rest.empty())
        return invalidCharactersText(r.rest);
    if (r.outOfRange || r.value > max || r.value < min)
        return rangeText(limitText(min), limitText(max));
    return {};
}

void TNumInputLine::getData(std::span<std::uint8_t> rec) { putRecord(rec, readUnsigned(data, radix).value); }

void TNumInputLine::setData(std::span<const std::uint8_t> rec)
{
    std::uint32_t v = 0;
    if (!getRecord(rec, v))
        return;
    setText(radix == 10 ? std::to_string(static_cast<std::int32_t>(v)) : formatUnsigned(v, radix, true));
}

} // namespace ui
