#include "ui/numeric/float_input_line.h"

#include "ui/numeric/number_text.h"

#include <bit>
#include <cmath>
#include <limits>

namespace ui {

TFloatInputLine::TFloatInputLine(const framework::TRect& bounds, std::size_t limit, float aMax, float aMin)
    : TNumericLine(bounds, limit), max(aMax), min(aMin)
{
}

float TFloatInputLine::value() const { return readFloat(data).value; }

std::string TFloatInputLine::problem() const
{
    const FloatReading r = readFloat(data);
    if (!r.rest.empty())
        return invalidCharactersText(r.rest);
    if (r.value > max || r.value < min)
        return rangeText(formatGeneral(min, 6), formatGeneral(max, 6));
    return {};
}

void TFloatInputLine::showValue(double v) { setText(formatGeneral(static_cast<float>(v), 7)); }

void TFloatInputLine::getData(std::span<std::uint8_t> rec) { putRecord(rec, std::bit_cast<std::uint32_t>(value())); }

void TFloatInputLine::setData(std::span<const std::uint8_t> rec)
{
    std::uint32_t bits = 0;
    if (getRecord(rec, bits))
        showValue(std::bit_cast<float>(bits));
}

std::int32_t roundedRecordValue(double v)
{
    const double r = std::trunc(v + 0.5);
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

void TVoltInputLine::getData(std::span<std::uint8_t> rec)
{
    putRecord(rec, static_cast<std::uint32_t>(roundedRecordValue(static_cast<double>(value()) * 100)));
}

void TVoltInputLine::setData(std::span<const std::uint8_t> rec)
{
    std::uint32_t v = 0;
    if (getRecord(rec, v))
        showValue(static_cast<std::int32_t>(v) * 0.01);
}

TTimeInputLine::TTimeInputLine(const framework::TRect& bounds, std::size_t limit, float aMax, float aMin, float aScale)
    : TFloatInputLine(bounds, limit, aMax, aMin), scale(aScale)
{
}

void TTimeInputLine::getData(std::span<std::uint8_t> rec)
{
    putRecord(rec, static_cast<std::uint32_t>(roundedRecordValue(static_cast<double>(value()) * scale)));
}

void TTimeInputLine::setData(std::span<const std::uint8_t> rec)
{
    std::uint32_t v = 0;
    if (getRecord(rec, v))
        showValue(static_cast<std::int32_t>(v) / static_cast<double>(scale));
}

} // namespace ui
