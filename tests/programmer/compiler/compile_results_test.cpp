// What the compile step installs: code per kind, lengths, the compile-time effects, and the
// unknown-op box.
#include "compiler_fixture.h"

#include "services/testing/recording_operator_services.h"
#include "tests/param_name.h"

namespace {

using namespace compilertest;
using programmer::compileFunction;

using CompileResults = CompilerFixture;

TEST_F(CompileResults, EmptyInterpretedFunctionIsTheWordZero)
{
    ASSERT_TRUE(compileFunction(kernel, 3, nullptr, 0, 0).ok);
    EXPECT_EQ(kernel.function(3).code, Words{0});
    EXPECT_EQ(kernel.function(3).length, 1);
    EXPECT_EQ(kernel.function(3).kind, 0);
    EXPECT_TRUE(kernel.function(3).defined);
}

struct StoredCase {
    std::int32_t kind;
    Bytes bytes;
    Words code;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << "kind " << c.kind; }

class StoredKinds : public CompilerFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredKinds, KeepTheirBytesThenFFFF)
{
    const auto& c = GetParam();
    ASSERT_TRUE(compileFunction(kernel, 1, c.bytes.data(), static_cast<std::uint16_t>(c.bytes.size()), c.kind).ok);
    EXPECT_EQ(kernel.function(1).code, c.code);
    EXPECT_EQ(kernel.function(1).length, c.bytes.size() + 1);
    EXPECT_EQ(kernel.function(1).kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoredKinds,
                         ::testing::Values(StoredCase{3, {5, 0}, {5, 0xFFFF}},
                                           StoredCase{6, {1, 0, 3, 0, 0xAA, 0xBB, 0xCC}, {1, 3, 0xBBAA, 0xFFCC, 0x00FF}},
                                           StoredCase{9, {}, {0xFFFF}}),
                         testnames::printed);

TEST_F(CompileResults, CompileTimeOpsEmitNothingAndMarkTheKernel)
{
    EXPECT_EQ(compile({142, 3, 147, 1, 0, 109}), Words{84});
    EXPECT_EQ(kernel.clearFlag(3), 0);
    EXPECT_EQ(kernel.clearFlag(2), 1);
    EXPECT_EQ(kernel.configImage(), 1);
}

TEST_F(CompileResults, UnknownOpShowsABoxAndGoesOn)
{
    ui::RecordingOperatorServices services;
    EXPECT_EQ(compile({151, 109}), Words{84});
    EXPECT_EQ(services.boxes(0x0401), std::vector<std::string>{"Unknow command reached ! (97)"});
    EXPECT_EQ(services.calls().size(), 1u);
}

TEST_F(CompileResults, FunctionIndexPastTheTableIsRefused)
{
    const Bytes source = {109};
    EXPECT_FALSE(compileFunction(kernel, 4, source.data(), 1, 0).ok);
    EXPECT_FALSE(compileFunction(kernel, -1, source.data(), 1, 0).ok);
}

} // namespace
