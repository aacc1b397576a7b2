#include "ui/work/bar_chart.h"

#include "framework/drawing/draw_buffer.h"

#include <algorithm>
#include <string>

namespace ui {

using namespace framework;

namespace {

constexpr char kScale[] = " 0                  50                 100";
constexpr char kFinished[] = "              finished %                  ";
constexpr int kNumberColumn = 24;
constexpr std::uint8_t kFull = 219, kShade = 176;

} // namespace

TBarChart::TBarChart(TPoint at) : TView({at, at + TPoint{42, 3}}) {}

TPalette TBarChart::getPalette() const { return {"\x10\x11\x12\x1E", 4}; }

void TBarChart::setRange(std::int32_t aTotal, std::int32_t aCurrent, std::int32_t aStep)
{
    if (aTotal != 0)
        total_ = aTotal;
    current_ = aCurrent;
    step_ = std::min(aStep, total_);
    recompute();
}

void TBarChart::setPos(std::int32_t n)
{
    current_ = n;
    recompute();
}

void TBarChart::setStep(std::int32_t n)
{
    step_ = n;
    recompute();
}

void TBarChart::step() { stepBy(step_); }

void TBarChart::stepBy(std::int32_t n)
{
    current_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{current_} + n, INT32_MIN, INT32_MAX));
    recompute();
}

void TBarChart::recompute()
{
    // 64-bit product: buffers reach 64 MB.
    const std::int64_t p = std::clamp<std::int64_t>(std::int64_t{current_} * 100 / total_, 0, 100);
    if (p == shown_)
        return;
    shown_ = static_cast<std::int16_t>(p);
    filled_ = static_cast<std::int16_t>(shown_ * 2 / 5);
    drawView();
}

void TBarChart::draw()
{
    const std::uint8_t text = mapColor(2);
    TDrawBuffer b(size.x);
    b.moveStr(0, kScale, text);
    writeLine(0, 0, size.x, 1, b);

    b.moveChar(0, ' ', text, size.x);
    b.moveChar(1, kFull, mapColor(3), filled_);
    b.moveChar(1 + filled_, kShade, mapColor(4), size.x - filled_ - 2);
    writeLine(0, 1, size.x, 1, b);

    b.moveStr(0, kFinished, text);
    b.moveStr(kNumberColumn, std::to_string(shown_), text);
    writeLine(0, 2, size.x, 1, b);
}

} // namespace ui
