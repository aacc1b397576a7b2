// The fixed-capacity stack of the code generators.
#include "programmer/compiler/stack.h"
#include "tests/param_name.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using programmer::Stack;

struct StackCase {
    std::int16_t elementSize;
    std::int16_t capacity;
    std::int16_t usable;
};

void PrintTo(const StackCase& c, std::ostream* out) { *out << "size " << c.elementSize << " capacity " << c.capacity; }

class StackBehaviour : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackBehaviour, FillsEmptiesAndResets)
{
    const auto& c = GetParam();
    Stack stack(c.elementSize, c.capacity);
    EXPECT_EQ(stack.capacity(), c.usable);
    EXPECT_TRUE(stack.empty());
    std::uint8_t element[4] = {};
    for (std::int16_t i = 0; i < c.usable; ++i) {
        EXPECT_FALSE(stack.full());
        element[0] = static_cast<std::uint8_t>(i + 1);
        EXPECT_TRUE(stack.push(element));
        EXPECT_FALSE(stack.empty());
    }
    EXPECT_TRUE(stack.full());
    EXPECT_FALSE(stack.push(element));
    EXPECT_EQ(stack.count(), c.usable);

    for (std::int16_t i = c.usable; i > 0; --i) {
        std::uint8_t out[4] = {};
        EXPECT_TRUE(stack.pop(out));
        EXPECT_EQ(out[0], i);
        EXPECT_FALSE(stack.full());
    }
    EXPECT_TRUE(stack.empty());
    std::uint8_t untouched[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_FALSE(stack.pop(untouched));
    EXPECT_EQ(untouched[0], 0xEE);

    EXPECT_TRUE(stack.push(element));
    stack.reset();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(stack.empty());
    EXPECT_FALSE(stack.full());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StackBehaviour,
                         ::testing::Values(StackCase{0, 0, 1}, StackCase{1, 0, 1}, StackCase{0, 3, 3},
                                           StackCase{4, 30, 30}),
                         testnames::printed);

} // namespace
