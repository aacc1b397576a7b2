#include "simulator/socket/placement.h"

#include <algorithm>

namespace simulator {

int placedLine(int n, const Placement& placement, int pin)
{
    if (n < 1 || n > 48 || pin < 1 || pin > n)
        return -1;
    if (std::find(placement.lifted.begin(), placement.lifted.end(), pin) != placement.lifted.end())
        return -1;
    const int half = n / 2;
    const int position = placement.turned ? ((pin - 1 + half) % n) + 1 : pin;
    int line = position - 1 + (48 - n) / 2;
    line += position <= half ? -placement.raised : placement.raised;
    return line >= 0 && line < 48 ? line : -1;
}

} // namespace simulator
