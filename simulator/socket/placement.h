#pragma once
// Where a chip sits in the 48-line socket. Seated right, an n-pin chip's pin p is on line
// p - 1 + (48 - n) / 2. Raised k rows, its first half sits k lines lower and its second half k
// lines higher; turned round, pin p sits where pin ((p - 1 + n / 2) mod n) + 1 belongs; lifted
// pins touch nothing.
#include <vector>

namespace simulator {

struct Placement {
    int raised = 0;
    bool turned = false;
    std::vector<int> lifted;
    bool operator==(const Placement&) const = default;
};

// The line under pin p (1 to n); -1 when the pin is lifted or off the socket.
int placedLine(int n, const Placement& placement, int pin);

} // namespace simulator
