// Every entry of both op tables: each run-time op run alone takes exactly the words of its
// layout, every number the run-time table leaves free stops with status 3, the text of each op
// assembles (or, for run-time words, lists) back to itself, and the op tables of the docs are
// these tables.
#include "tests/programmer/interpreter/interpreter_fixture.h"

#include "programmer/devcode/var.h"
#include "programmer/records/kernel_status.h"
#include "programmer/records/runtime_ops.h"
#include "programmer/records/source_ops.h"
#include "services/testing/recording_operator_services.h"
#include "tools/asm/algorithm_text.h"
#include "wire/wire_protocol.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace programmer {

// Test names and failure texts name the op.
void PrintTo(const RuntimeOpInfo& info, std::ostream* out) { *out << info.name; }
void PrintTo(const SourceOpInfo& info, std::ostream* out) { *out << static_cast<int>(info.op) << " " << info.mnemonic; }

} // namespace programmer

namespace {

using namespace testinterp;
using programmer::RuntimeOp;
using programmer::RuntimeOpInfo;
using programmer::SourceOp;
using programmer::SourceOpInfo;

constexpr std::uint16_t w(RuntimeOp op) { return static_cast<std::uint16_t>(op); }

// An exit value no op has: run as an op word it would stop the function with status 3.
constexpr std::uint16_t kMark = 0x7777;

// The operand words of a layout, every operand 1: a jump offset of 1 lands on the next word,
// the data of a count of 1 is one word.
Words operandsOf(std::string_view layout)
{
    Words words;
    for (const char kind : layout) {
        if (kind == 'd')
            words.insert(words.end(), {1, 0});
        else
            words.push_back(1);
    }
    return words;
}

// Variables 1 and 2 on channels 1 and 2; list 1 one line; function 1 a built-in function whose
// data (all 0) is as long as a configuration image; buffer 2 selects the first loop entry.
class OpTable : public InterpreterTest {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        for (int i = 1; i <= 2; ++i) {
            vars[i] = programmer::TVar::voltage(static_cast<std::uint16_t>(i), 0, 500, static_cast<std::int8_t>(i), 0);
            kernel().variable(i) = &vars[i];
        }
        setList(1, {0x10});
        store(1, programmer::KFN_CFUNCTION, std::vector<std::uint8_t>(wire::kConfigImageSize, 0));
        setU32(2, 1);
    }
    void TearDown() override
    {
        for (int i = 1; i <= 2; ++i)
            kernel().variable(i) = nullptr;
        InterpreterTest::TearDown();
    }

    programmer::TVar vars[3];
    ui::RecordingOperatorServices services;
};

class EachRuntimeOp : public OpTable, public ::testing::WithParamInterface<RuntimeOpInfo> {};

// The op with its operands, then an exit with the mark: the mark comes back only when the op
// took exactly its words. The loop-back op runs in its loop over the one entry of list 1.
TEST_P(EachRuntimeOp, TakesTheWordsOfItsLayout)
{
    const RuntimeOpInfo& info = GetParam();
    Words code;
    if (info.op == RuntimeOp::kEndPinLoop)
        code = {w(RuntimeOp::kPinLoop), 1, 2, 2};
    code.push_back(w(info.op));
    const Words operands = operandsOf(info.operands);
    code.insert(code.end(), operands.begin(), operands.end());
    code.insert(code.end(), {w(RuntimeOp::kExit), kMark});
    EXPECT_EQ(run(code), info.op == RuntimeOp::kExit ? 1 : kMark) << "status " << programmer::kernelStatusWord();
}

// The listing shows the op's name and its operands in the order of its layout.
TEST_P(EachRuntimeOp, ListsItsNameAndOperands)
{
    const RuntimeOpInfo& info = GetParam();
    Words code = {w(info.op)};
    const Words operands = operandsOf(info.operands);
    code.insert(code.end(), operands.begin(), operands.end());
    std::string expected = "    0  " + std::string(info.name);
    std::size_t at = 1;
    for (const char kind : info.operands) {
        if (kind == 'o')
            expected += " -> " + std::to_string(at + 1);
        else
            expected += kind == 'x' ? " 0x01" : " 1";
        at += kind == 'd' ? 2 : 1;
    }
    EXPECT_EQ(tools::listAlgorithm(code.data(), code.size()), expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, EachRuntimeOp, ::testing::ValuesIn(programmer::kRuntimeOps),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OpTable, FreeNumbersStopWithStatus3)
{
    const std::set<unsigned> kFree = {72, 73, 89, 91, 99, 100};
    for (unsigned op = 0; op <= 0xFFFF; ++op) {
        const bool free = op >= 118 || kFree.count(op) > 0;
        ASSERT_EQ(programmer::findRuntimeOp(static_cast<std::uint16_t>(op)) == nullptr, free) << op;
        if (!free)
            continue;
        ASSERT_EQ(run({static_cast<std::uint16_t>(op), w(RuntimeOp::kExit), kMark}), 0) << op;
        ASSERT_EQ(programmer::kernelStatusWord(), programmer::KST_BAD_OPCODE) << op;
    }
}

// The text of each operand kind as the disassembler writes it, every value 1.
std::string operandText(char kind)
{
    switch (kind) {
    case 'v': case 'V': return "v1";
    case 'b': return "b1";
    case 'l': return "l1";
    case 'p': return "p1";
    case 'f': return "fn1";
    case 'c': return "ch1";
    case 'C': return "ne";
    case 'd': return "0x1";
    case 'B': case 'W': return "[0x01]";
    default: return "1";
    }
}

// The stored bytes of the same operands.
std::vector<std::uint8_t> operandBytes(char kind)
{
    switch (kind) {
    case 'B': return {1, 1};
    case 'W': return {1, 0, 1};
    default: {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(programmer::operandBytes(kind)), 0);
        bytes[0] = 1;
        return bytes;
    }
    }
}

// Structure ops stand in the smallest structure that takes them: the lines before and after,
// and whether the op's own line is inside it.
struct Context {
    const char* before;
    const char* after;
    bool inside;
};

Context contextOf(SourceOp op)
{
    using enum SourceOp;
    switch (op) {
    case kIf: case kIfD: return {"", "endif", false};
    case kElse: return {"if b1 ne b1", "endif", false};
    case kEndIf: return {"if b1 ne b1", "", false};
    case kWhile: case kWhileD: return {"", "endwhile", false};
    case kEndWhile: return {"while b1 ne b1", "", false};
    case kRepeat: return {"", "until b1 ne b1", false};
    case kUntil: case kUntilD: return {"repeat", "", false};
    case kBreak: case kContinue: return {"repeat", "until b1 ne b1", true};
    case kPinLoop: return {"", "endpinloop", false};
    case kEndPinLoop: return {"pinloop l1 b1", "", false};
    default: return {"", "", false};
    }
}

class EachSourceOp : public ::testing::TestWithParam<SourceOpInfo> {};

TEST_P(EachSourceOp, AssemblesToItselfAndBack)
{
    const SourceOpInfo& info = GetParam();
    std::string line(info.mnemonic);
    std::vector<std::uint8_t> stored = {static_cast<std::uint8_t>(info.op)};
    for (const char kind : info.operands) {
        line += " " + operandText(kind);
        const auto bytes = operandBytes(kind);
        stored.insert(stored.end(), bytes.begin(), bytes.end());
    }
    const Context context = contextOf(info.op);
    std::string text;
    if (*context.before)
        text += std::string(context.before) + "\n";
    text += (context.inside ? "  " : "") + line + "\n";
    if (*context.after)
        text += std::string(context.after) + "\n";

    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(tools::assembleAlgorithm(text, "op", 1, {}, out, error)) << error;
    EXPECT_NE(std::search(out.begin(), out.end(), stored.begin(), stored.end()), out.end()) << text;
    EXPECT_EQ(tools::disassembleAlgorithm(out.data(), out.size()), text);
}

INSTANTIATE_TEST_SUITE_P(Table, EachSourceOp, ::testing::ValuesIn(programmer::kSourceOps),
                         [](const auto& param) { return "op" + std::to_string(param.index); });

// The rows of the markdown table under the header line, separator left out.
std::vector<std::string> docRows(const std::string& header)
{
    std::ifstream in(VOSKAR_DOCS_DIR "/algorithm-code.md");
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line == header) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        if (line.rfind("|---", 0) != 0)
            rows.push_back(line);
    }
    return rows;
}

std::string docKinds(std::string_view layout, std::string (*kindText)(char))
{
    if (layout.empty())
        return "-";
    std::string out;
    for (const char kind : layout)
        out += (out.empty() ? "" : " ") + kindText(kind);
    return out;
}

std::string sourceKindText(char kind)
{
    switch (kind) {
    case 'V': return "v";
    case 'f': return "fn";
    case 'c': return "ch";
    case 'w': return "w16";
    case 'd': return "d32";
    case 'C': return "cmp";
    case 'B': case 'W': return "[bytes]";
    default: return std::string(1, kind);
    }
}

std::string runtimeKindText(char kind)
{
    switch (kind) {
    case 'o': return "off";
    case 'x': return "data";
    default: return std::string(1, kind);
    }
}

TEST(OpTableDocs, SourceOpsAreTheTable)
{
    std::vector<std::string> rows;
    for (const SourceOpInfo& info : programmer::kSourceOps)
        rows.push_back("| " + std::to_string(static_cast<int>(info.op)) + " | `" + std::string(info.mnemonic) + "` | " +
                       docKinds(info.operands, sourceKindText) + " |");
    EXPECT_EQ(docRows("| op | mnemonic | operands |"), rows);
}

TEST(OpTableDocs, RuntimeOpsAreTheTable)
{
    std::vector<std::string> rows;
    for (std::size_t op = 0; op < programmer::kRuntimeOpLimit; ++op) {
        const RuntimeOpInfo* info = programmer::findRuntimeOp(static_cast<std::uint16_t>(op));
        rows.push_back("| " + std::to_string(op) + " | " +
                       (info ? "`" + std::string(info->name) + "` | " + docKinds(info->operands, runtimeKindText) + " |"
                             : std::string("(none) | |")));
    }
    EXPECT_EQ(docRows("| op | name | operand words |"), rows);
}

} // namespace
