#include "programmer/records/source_ops.h"
#include "tools/asm/algorithm_text.h"
#include "tools/asm/append_number.h"
#include "tools/asm/structure_check.h"

#include <set>

namespace tools {

namespace {

using programmer::kSourceOps;
using programmer::SourceOp;

struct Op {
    std::size_t at;
    std::size_t length; // 0: no op fits here, one db byte
};

// The ops of the stored code in order; an unknown op byte and every byte of a cut-off tail
// stand alone.
std::vector<Op> splitOps(const std::uint8_t* bytes, std::size_t length)
{
    std::vector<Op> ops;
    std::size_t pos = 0;
    while (pos < length) {
        const std::uint8_t op = bytes[pos];
        if (op >= programmer::kSourceOpCount) {
            ops.push_back({pos++, 0});
            continue;
        }
        std::size_t end = pos + 1;
        bool fits = true;
        for (const char kind : kSourceOps[op].operands) {
            const auto width = static_cast<std::size_t>(programmer::operandBytes(kind));
            if (width > length - end) {
                fits = false;
                break;
            }
            std::size_t count = 0;
            for (std::size_t i = 0; i < width; ++i)
                count |= static_cast<std::size_t>(bytes[end + i]) << (8 * i);
            end += width;
            if (kind == 'B' || kind == 'W') {
                if (count > length - end) {
                    fits = false;
                    break;
                }
                end += count;
            }
        }
        if (!fits) {
            for (; pos < length; ++pos)
                ops.push_back({pos, 0});
            break;
        }
        ops.push_back({pos, end - pos});
        pos = end;
    }
    return ops;
}

// Indices of the structure ops that must be written as bytes, so the text assembles: those
// out of place, and the starts never closed (which may put others out of place in turn).
std::set<std::size_t> misplacedOps(const std::uint8_t* bytes, const std::vector<Op>& ops)
{
    std::set<std::size_t> raw;
    for (;;) {
        StructureCheck check;
        bool changed = false;
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].length != 0 && !raw.count(i) && !check.accept(static_cast<SourceOp>(bytes[ops[i].at]), i))
                changed = raw.insert(i).second || changed;
        for (std::size_t i : check.unclosed())
            changed = raw.insert(i).second || changed;
        if (!changed)
            return raw;
    }
}

std::string operands(const std::uint8_t* p, std::string_view kinds)
{
    std::string out;
    for (const char kind : kinds) {
        const int width = programmer::operandBytes(kind);
        long long value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<long long>(p[i]) << (8 * i);
        p += width;
        out += ' ';
        switch (kind) {
        case 'v': case 'V': appendNumber(out, "v%lld", value); break;
        case 'b': appendNumber(out, "b%lld", value); break;
        case 'l': appendNumber(out, "l%lld", value); break;
        case 'p': appendNumber(out, "p%lld", value); break;
        case 'f': appendNumber(out, "fn%lld", value); break;
        case 'c': appendNumber(out, "ch%lld", value); break;
        case 'C':
            if (value < static_cast<long long>(programmer::kComparisonNames.size()))
                out += programmer::kComparisonNames[static_cast<std::size_t>(value)];
            else
                appendNumber(out, "%lld", value);
            break;
        case 'd': appendNumber(out, "0x%llx", value); break;
        case 'B': case 'W':
            out += '[';
            for (long long i = 0; i < value; ++i)
                appendNumber(out, i ? " 0x%02llx" : "0x%02llx", p[i]);
            p += value;
            out += ']';
            break;
        default: appendNumber(out, "%lld", value); break;
        }
    }
    return out;
}

bool closes(SourceOp op)
{
    using enum SourceOp;
    return op == kElse || op == kEndIf || op == kEndWhile || op == kUntil || op == kUntilD || op == kEndPinLoop;
}

bool opens(SourceOp op)
{
    using enum SourceOp;
    return op == kIf || op == kIfD || op == kElse || op == kWhile || op == kWhileD || op == kRepeat || op == kPinLoop;
}

} // namespace

std::string disassembleAlgorithm(const std::uint8_t* bytes, std::size_t length)
{
    const auto ops = splitOps(bytes, length);
    const auto raw = misplacedOps(bytes, ops);
    std::string out;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        const auto code = static_cast<SourceOp>(bytes[op.at]);
        if (op.length == 0 || raw.count(i)) {
            const std::size_t n = op.length == 0 ? 1 : op.length;
            out += std::string(2 * depth, ' ') + "db";
            for (std::size_t b = 0; b < n; ++b)
                appendNumber(out, " 0x%02llx", bytes[op.at + b]);
            out += '\n';
            continue;
        }
        if (closes(code) && depth > 0)
            --depth;
        const programmer::SourceOpInfo& source = kSourceOps[bytes[op.at]];
        out += std::string(2 * depth, ' ');
        out += source.mnemonic;
        out += operands(bytes + op.at + 1, source.operands) + '\n';
        if (opens(code))
            ++depth;
    }
    return out;
}

} // namespace tools
