#pragma once
// Item i of a list box's named collection (vendors or devices).
#include <cstdint>

namespace ui {

// Null when there is no collection or i lies outside it.
template <class Collection>
auto* namedItem(const Collection* c, std::int32_t i)
{
    return c != nullptr && i >= 0 && i < c->count() ? &c->item(i) : nullptr;
}

} // namespace ui
