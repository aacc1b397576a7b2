/*
 * Shrinks a rectangle to its overlap with another; if they don't meet, empty() becomes true.
 */
#include "framework/drawing/geometry.h"

#include <algorithm>

namespace framework {

TRect& TRect::intersect(const TRect& r)
{
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
}

} // namespace framework
