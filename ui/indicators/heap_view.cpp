#include "ui/indicators/heap_view.h"

#include "ui/view_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace ui {

namespace {

// The owner's colour 2.
constexpr std::uint8_t kColor = 2;

// From here on the total shows in kilobytes, to stay within 12 characters.
constexpr std::uint64_t kKilobyteForm = 1'000'000'000'000ULL;

} // namespace

THeapView::THeapView(const framework::TRect& bounds, platform::FreeMemoryQuery& memory)
    : TView(bounds), memory_(memory)
{
    heapSize();
}

std::int64_t THeapView::heapSize()
{
    const platform::FreeMemory m = memory_.freeMemory();
    switch (m.heap) {
    case platform::HeapState::Empty:
        text_ = "     No heap";
        return -1;
    case platform::HeapState::Corrupt:
        text_ = "Heap corrupt";
        return -2;
    case platform::HeapState::InOrder:
        break;
    }
    char buf[24];
    if (m.bytes >= kKilobyteForm)
        std::snprintf(buf, sizeof buf, "%11lluK", static_cast<unsigned long long>(m.bytes / 1024));
    else
        std::snprintf(buf, sizeof buf, "%12llu", static_cast<unsigned long long>(m.bytes));
    text_ = buf;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(m.bytes, INT64_MAX));
}

void THeapView::update()
{
    const std::int64_t total = heapSize();
    if (total != lastTotal_) {
        lastTotal_ = total;
        drawView();
    }
}

void THeapView::draw()
{
    ViewRows rows(*this, kColor);
    rows.put(0, 0, text_, kColor);
    rows.write();
}

} // namespace ui
