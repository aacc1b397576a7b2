#pragma once
// An input line for an unsigned 32-bit number in a radix, within an inclusive range.
#include "ui/numeric/numeric_line.h"

namespace ui {

class TNumInputLine : public TNumericLine {
public:
    // limit as for the framework's input line (limit - 1 characters); radix 2 to 36,
    // otherwise std::invalid_argument.
    TNumInputLine(const framework::TRect& bounds, std::size_t limit, std::uint32_t radix, std::uint32_t max,
                  std::uint32_t min);

    // The leading number of the text, unchecked.
    void getData(std::span<std::uint8_t> rec) override;
    // Upper-case digits; radix 10 writes the value as a signed number. Selects the text.
    void setData(std::span<const std::uint8_t> rec) override;

    const std::uint32_t radix;
    const std::uint32_t max;
    const std::uint32_t min;

protected:
    std::string problem() const override;
};

} // namespace ui
