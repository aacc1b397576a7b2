// Code that does not compile is refused with the byte offset of the op and a reason, and
// nothing of it reaches the kernel.
#include "compiler_fixture.h"

#include <random>

namespace {

using namespace compilertest;

struct ErrorCase {
    const char* name;
    Bytes source;
    std::size_t offset;
    const char* reason;
};

Bytes repeated(const Bytes& op, int times, Bytes before = {}, const Bytes& after = {})
{
    for (int i = 0; i < times; ++i)
        before.insert(before.end(), op.begin(), op.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

class CompileErrors : public CompilerFixture, public ::testing::WithParamInterface<ErrorCase> {
protected:
    CompileErrors() { setList(3, std::initializer_list<std::uint8_t>{}); }
};

TEST_P(CompileErrors, RefuseAndInstallNothing)
{
    const auto& c = GetParam();
    // a list of 47 entries for the size limits
    auto& big = kernel.pinList(3);
    big[0] = 47;
    for (int i = 1; i <= 47; ++i)
        big[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(2 * i);
    const auto result = compileFunction(kernel, 1, c.source.data(), static_cast<std::uint16_t>(c.source.size()), 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.offset, c.offset);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_FALSE(kernel.function(1).defined);
    EXPECT_TRUE(kernel.function(1).code.empty());
    EXPECT_EQ(kernel.clearFlag(3), 1);
    EXPECT_EQ(kernel.configImage(), 0);
}

const Bytes kIf = {94, 0, 0, 0, 0, 0, 0};
const Bytes kConnectBig = {5, 3, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, CompileErrors,
    ::testing::Values(
        ErrorCase{"ElseWithoutIf", {142, 3, 147, 1, 0, 95}, 5, "else without if"},
        ErrorCase{"EndIfWithoutIf", {96}, 0, "end if without if"},
        ErrorCase{"EndWhileWithoutWhile", {109, 99}, 1, "end while without while"},
        ErrorCase{"UntilWithoutRepeat", {101, 0, 0, 0}, 0, "until without repeat"},
        ErrorCase{"UntilImmediateWithoutRepeat", {102, 0, 0, 0, 0, 0, 0}, 0, "until without repeat"},
        ErrorCase{"EndPinLoopWithoutPinLoop", {123}, 0, "end pin loop without pin loop"},
        ErrorCase{"UnclosedWhile", {97, 0, 0, 1}, 4, "while not closed"},
        ErrorCase{"BreakOutsideLoop", {103}, 1, "break outside a loop"},
        ErrorCase{"ContinueInIfOutsideLoop", {93, 0, 0, 1, 104, 96}, 6, "continue outside a loop"},
        ErrorCase{"ThirtyOneNestedIfs", repeated(kIf, 31), 210, "more than 30 open structures"},
        ErrorCase{"EndWhileOverIf", {97, 0, 0, 1, 93, 0, 0, 1, 99}, 8, "end while over an open if"},
        ErrorCase{"ElseOverWhile", {97, 0, 0, 1, 95}, 4, "else over an open while"},
        ErrorCase{"UntilOverPinLoop", {100, 122, 0, 0, 101, 0, 0, 1}, 4, "until over an open pin loop"},
        ErrorCase{"EndPinLoopOverIf", {122, 0, 0, 93, 0, 0, 1, 123}, 7, "end pin loop over an open if"},
        ErrorCase{"VariablePastCount", {0, 6}, 0, "variable 6 past the 6 of the kernel"},
        ErrorCase{"BufferPastCount", {109, 78, 8}, 1, "buffer 8 past the 8 of the kernel"},
        ErrorCase{"ListPastCount", {85, 4}, 0, "pin list 4 past the 4 of the kernel"},
        ErrorCase{"PinPastCount", {17, 4, 0}, 0, "pin 4 past the 4 of the kernel"},
        ErrorCase{"FunctionPastCount", {61, 4}, 0, "function 4 past the 4 of the kernel"},
        ErrorCase{"Channel4", {11, 0, 4}, 0, "channel 4 above 3"},
        ErrorCase{"UnboundVariable", {3, 0, 4}, 0, "variable 4 not bound"},
        ErrorCase{"Image2", {147, 2, 0}, 0, "image 2 above 1"},
        ErrorCase{"TooManyWords", repeated(kConnectBig, 160), 462, "code longer than 65534 words"},
        ErrorCase{"JumpOutOfRange", repeated(kConnectBig, 80, {97, 0, 0, 1}, {99}), 244,
                  "jump of -33848 words out of range"}),
    [](const auto& param) { return std::string(param.param.name); });

using GroundList = CompilerFixture;

TEST_F(GroundList, NeedsListOne)
{
    programmer::TKernel small(programmer::KernelHeaderT{0, 0, 1, 0, 1, 0, {}, {}});
    const Bytes source = {51, 0};
    const auto result = compileFunction(small, 0, source.data(), 2, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "pin list 1 past the 1 of the kernel");
}

TEST_F(GroundList, SkipsLinesPastTheSocket)
{
    setList(1, {252, 200, 56});
    EXPECT_EQ(compile({51, 1}), (Words{1, 0x1D, 1, 29, 1, 0x1E, 1, 29, 79}));
}

TEST_F(GroundList, ResultNamesTheByte)
{
    const auto result = compileFunction(kernel, 0, nullptr, 0, 0);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ((programmer::CompileResult{false, 37, "end while without while"}.text()),
              "byte 37, end while without while");
}

using RandomCode = CompilerFixture;

TEST_F(RandomCode, CompilesOrFailsCleanly)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 3000; ++round) {
        Bytes source(random() % 80);
        for (auto& b : source)
            b = static_cast<std::uint8_t>(random() % 160);
        const auto result = compileFunction(kernel, 2, source.data(), static_cast<std::uint16_t>(source.size()), 0);
        if (result.ok) {
            const auto& f = kernel.function(2);
            ASSERT_EQ(f.code.size(), f.code[0] + 1u);
        } else {
            EXPECT_LE(result.offset, source.size());
            EXPECT_FALSE(result.reason.empty());
        }
    }
}

} // namespace
