#pragma once
// The 42 x 3 percentage bar of the work dialog: a scale, 40 cells that fill with the
// percentage, and "finished %" with the number.
#include "framework/views/view.h"

#include <cstdint>

namespace ui {

class TBarChart : public framework::TView {
public:
    explicit TBarChart(framework::TPoint at);

    void draw() override;
    framework::TPalette getPalette() const override;

    // A total of 0 keeps the old one; the step is at most the total.
    void setRange(std::int32_t aTotal, std::int32_t aCurrent, std::int32_t aStep);
    void setPos(std::int32_t n);
    void setStep(std::int32_t n);
    void step();
    void stepBy(std::int32_t n);
    // Percent of the total, 0 to 100; redraws only when it changed.
    void recompute();

    std::int16_t percent() const { return shown_; }
    std::int16_t filledCells() const { return filled_; }

private:
    std::int32_t total_ = 100;
    std::int32_t step_ = 1;
    std::int32_t current_ = 0;
    std::int16_t shown_ = 0;
    std::int16_t filled_ = 0;
};

} // namespace ui
