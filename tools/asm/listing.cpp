#include "programmer/records/runtime_ops.h"
#include "tools/asm/algorithm_text.h"
#include "tools/asm/append_number.h"

namespace tools {

namespace {

// Words the operands take from at, or 0 when they run past the end.
std::size_t operandWords(std::string_view kinds, const std::uint16_t* words, std::size_t at, std::size_t count)
{
    std::size_t need = 0;
    for (const char kind : kinds) {
        if (kind == 'x') {
            const std::size_t bytes = need > 0 && at + need <= count ? words[at + need - 1] : 0;
            need += (bytes + 1) / 2;
        } else {
            need += programmer::runtimeOperandWords(kind);
        }
        if (at + need > count)
            return 0;
    }
    return need;
}

} // namespace

std::string listAlgorithm(const std::uint16_t* words, std::size_t count)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < count) {
        appendNumber(out, "%5lld  ", static_cast<long long>(pos));
        const std::uint16_t op = words[pos];
        const programmer::RuntimeOpInfo* known = programmer::findRuntimeOp(op);
        const std::size_t need = known ? operandWords(known->operands, words, pos + 1, count) : 0;
        if (!known || (need == 0 && !known->operands.empty())) {
            appendNumber(out, "word 0x%04llx\n", op);
            ++pos;
            continue;
        }
        out += known->name;
        std::size_t at = pos + 1;
        for (const char kind : known->operands) {
            switch (kind) {
            case 'd':
                appendNumber(out, " %lld", words[at] | static_cast<long long>(words[at + 1]) << 16);
                at += 2;
                break;
            case 'o':
                appendNumber(out, " -> %lld", static_cast<long long>(at) + static_cast<std::int16_t>(words[at]));
                ++at;
                break;
            case 'x':
                for (std::size_t i = 0; i < words[at - 1]; ++i)
                    appendNumber(out, " 0x%02llx", (words[at + i / 2] >> (8 * (i % 2))) & 0xFF);
                at += (words[at - 1] + 1u) / 2;
                break;
            default: appendNumber(out, " %lld", words[at++]); break;
            }
        }
        out += '\n';
        pos = at;
    }
    return out;
}

} // namespace tools
