#pragma once
// Input lines for a decimal fraction held as a float, and the two that hold it scaled as a
// signed 32-bit integer: a voltage in 10 mV units and a time times a scale.
#include "ui/numeric/numeric_line.h"

namespace ui {

class TFloatInputLine : public TNumericLine {
public:
    TFloatInputLine(const framework::TRect& bounds, std::size_t limit, float max, float min);

    // The record holds the float.
    void getData(std::span<std::uint8_t> rec) override;
    // Up to 7 significant digits; selects the text.
    void setData(std::span<const std::uint8_t> rec) override;

    const float max;
    const float min;

protected:
    std::string problem() const override;
    // The leading number of the text, unchecked.
    float value() const;
    void showValue(double v);
};

// Volts typed, hundredths of a volt in the record.
class TVoltInputLine : public TFloatInputLine {
public:
    using TFloatInputLine::TFloatInputLine;
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;
};

// The dialog's unit typed, value x scale in the record.
class TTimeInputLine : public TFloatInputLine {
public:
    TTimeInputLine(const framework::TRect& bounds, std::size_t limit, float max, float min, float scale);
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    const float scale;
};

// v + 0.5 truncated toward zero, saturated at the i32 limits (NaN gives 0).
std::int32_t roundedRecordValue(double v);

} // namespace ui
