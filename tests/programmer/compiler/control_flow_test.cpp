// Structured control flow becomes compares and jumps whose offsets count words from the
// offset word itself. Body ops are op 109 (one word: 84).
#include "compiler_fixture.h"

namespace {

using namespace compilertest;

struct FlowCase {
    const char* name;
    Bytes source;
    Words words;
};

class ControlFlow : public CompilerFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ControlFlow, GivesTheListing) { EXPECT_EQ(compile(GetParam().source), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Listings, ControlFlow,
    ::testing::Values(
        // 0: compare b0 lt b1, offset at 6; 7 body; 8 else jump, offset at 9; 10 body.
        FlowCase{"IfElse", {93, 0, 2, 1, 109, 95, 109, 96}, {74, 0, 0, 2, 1, 0, 4, 84, 76, 2, 84}},
        FlowCase{"IfWithoutElse", {94, 0, 5, 0x10, 0, 0, 0, 109, 96}, {75, 0, 0, 5, 0x10, 0, 2, 84}},
        // break at 7/8 lands on 13, past the closing jump 11/12; continue at 9/10 on the compare at 0.
        FlowCase{"WhileBreakContinue",
                 {97, 0, 2, 1, 103, 104, 99},
                 {74, 0, 0, 2, 1, 0, 7, 76, 5, 76, neg(-10), 76, neg(-12)}},
        // break at 1/2 lands on 10, right after the until at 3..9.
        FlowCase{"RepeatUntilBreak",
                 {100, 109, 103, 102, 0, 0, 5, 0, 0, 0},
                 {84, 76, 8, 75, 0, 0, 0, 5, 0, neg(-9)}},
        FlowCase{"IfInsideWhileCarriesBreak",
                 {97, 0, 1, 1, 93, 2, 0, 3, 103, 96, 109, 99},
                 {74, 0, 0, 1, 1, 0, 13, 74, 2, 0, 0, 3, 0, 3, 76, 4, 84, 76, neg(-18)}},
        FlowCase{"PinLoopInsideWhileWithBreak",
                 {98, 0, 2, 3, 0, 0, 0, 122, 1, 2, 103, 123, 99},
                 {75, 0, 0, 2, 3, 0, 10, 93, 1, 2, 4, 76, 4, 94, 76, neg(-15)}},
        FlowCase{"RepeatInsideWhile",
                 {97, 0, 0, 1, 100, 109, 101, 2, 1, 3, 99},
                 {74, 0, 0, 0, 1, 0, 11, 84, 74, 2, 0, 1, 3, 0, neg(-7), 76, neg(-16)}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
