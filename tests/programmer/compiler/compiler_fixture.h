#pragma once
// A kernel with its tables filled as binding would leave them: four single pins, four pin
// lists, variables on each DAC channel and two left unbound.
#include "programmer/compiler/compile_function.h"
#include "programmer/devcode/var.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace compilertest {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;

// P(0) .. P(3)
inline constexpr std::uint8_t kPins[] = {0x10, 0x21, 0x32, 0x40};

class CompilerFixture : public ::testing::Test {
protected:
    CompilerFixture() : kernel(programmer::KernelHeaderT{6, 8, 4, 4, 4, 0, {}, {}})
    {
        for (int i = 0; i < 4; ++i) {
            variables[i] = programmer::TVar::voltage(static_cast<std::uint16_t>(i), 0, 500, static_cast<std::int8_t>(i), 0);
            kernel.variable(i) = &variables[i];
            kernel.singlePin(i) = kPins[i];
        }
        setList(0, {0x10, 0x20});
        setList(1, {56, 60}); // lines 14 and 15 for the ground op
        setList(2, {0x30, 0x34, 252, 0x38});
    }

    void setList(int l, std::initializer_list<std::uint8_t> entries)
    {
        auto& list = kernel.pinList(l);
        list[0] = static_cast<std::uint8_t>(entries.size());
        std::size_t i = 1;
        for (std::uint8_t e : entries)
            list[i++] = e;
    }

    // The words after the word count; fails the test on a compile error.
    Words compile(const Bytes& bytes, int index = 0)
    {
        const auto result = compileFunction(kernel, index, bytes.data(), static_cast<std::uint16_t>(bytes.size()), 0);
        EXPECT_TRUE(result.ok) << result.text();
        const auto& code = kernel.function(index).code;
        if (!result.ok || code.empty())
            return {};
        EXPECT_EQ(code[0] + 1u, code.size());
        EXPECT_EQ(kernel.function(index).length, code.size());
        return Words(code.begin() + 1, code.end());
    }

    programmer::TKernel kernel;
    programmer::TVar variables[4];
};

inline std::uint16_t neg(int offset) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(offset)); }

} // namespace compilertest
