#include "tools/asm/algorithm_text.h"
#include "tools/asm/append_number.h"

#include <array>

namespace tools {

namespace {

// Run-time ops: name and operand words (w a word, d two words as one value, o a jump
// offset, x the data bytes of a count given by the operand before).
struct RuntimeOp {
    const char* name;
    const char* operands;
};

constexpr std::array<RuntimeOp, 118> kRuntimeOps = {{
    {"pin", "w"}, {"cmd", "w"}, {"setdac", "w"}, {"setdacv", "ww"}, {"loopconnect", "ww"},
    {"loopdisconnect", "www"}, {"looppin", "ww"}, {"pinlist", "ww"}, {"levelsto", "ww"}, {"levels", "ww"},
    {"levelsd", "wd"}, {"readlevels", "ww"}, {"shiftout", "wwwww"}, {"shiftoutd", "wwdww"}, {"shiftin", "wwwww"},
    {"shiftoutr", "wwwww"}, {"shiftoutrd", "wwdww"}, {"shiftinr", "wwwww"}, {"pulse", "www"},
    {"shiftoutn", "wwwww"}, {"shiftoutdn", "wwdww"}, {"shiftinn", "wwwww"}, {"shiftoutrn", "wwwww"},
    {"shiftoutrdn", "wwdww"}, {"shiftinrn", "wwwww"}, {"pulsen", "www"}, {"ramp", "wwww"}, {"raise", "wwww"},
    {"lower", "wwww"}, {"step", "www"}, {"delay", "www"}, {"vpulse", "wwww"}, {"loopdelay", "www"},
    {"loopvpulse", "wwww"}, {"reverse", "ww"}, {"waitvar", "w"}, {"wait", "d"}, {"call", "w"},
    {"pinbyte", "ww"}, {"cmdbyte", "ww"}, {"load", "wwx"}, {"loadvar", "www"}, {"putbits", "wwdw"},
    {"fillbitsb", "wwww"}, {"fillbits", "wwww"}, {"copybits", "wwwww"}, {"copybitsbd", "wwwww"},
    {"copybitsbs", "wwwww"}, {"copybitsbb", "wwwww"}, {"setbitb", "www"}, {"setbit", "www"},
    {"copybit", "wwww"}, {"copybytes", "wwwww"}, {"logic", "wwww"}, {"logicd", "wwdw"}, {"arith", "www"},
    {"arithd", "wwd"}, {"inc", "w"}, {"dec", "w"}, {"scatter", "ww"}, {"gather", "ww"}, {"fill", "www"},
    {"imagefn", "w"}, {"driverrow", "www"}, {"vhh2off", "w"}, {"levelword", "www"}, {"tableword", "ww"},
    {"waitpin", "wwww"}, {"waitpinb", "wwww"}, {"waitlist", "wwdww"}, {"waitlistb", "wwdww"},
    {"waitready", ""}, {nullptr, ""}, {nullptr, ""}, {"cmp", "dwdo"}, {"cmpd", "dwdo"}, {"jump", "o"},
    {"timeout", "w"}, {"timeoutb", "w"}, {"overcurrent", ""}, {"powerdown", ""}, {"poweroff", ""},
    {"exit", "w"}, {"status", "ww"}, {"nop", ""}, {"setfield", "wwww"}, {"setfieldb", "wwww"},
    {"setfieldi", "wwww"}, {"setfieldib", "wwww"}, {nullptr, ""}, {"getfield", "wwww"}, {nullptr, ""},
    {"getfieldi", "wwww"}, {"pinloop", "wwo"}, {"endpinloop", ""}, {"readbyte", "w"}, {"setparam", "ww"},
    {"getparam", "ww"}, {"loopground", "ww"}, {nullptr, ""}, {nullptr, ""}, {"readmem", "www"},
    {"readmemd", "dww"}, {"writemem", "www"}, {"writememd", "dww"}, {"memsize", "w"}, {"memresize", "w"},
    {"readfuse", "www"}, {"readfusei", "www"}, {"writefuse", "www"}, {"writefusei", "www"},
    {"fusecode", "w"}, {"log", "ww"}, {"sense", "ww"}, {"image", "w"}, {"copybytesbd", "wwwww"},
    {"copybytesbs", "wwwww"}, {"copybytesbb", "wwwww"},
}};

// Words the operands take from at, or 0 when they run past the end.
std::size_t operandWords(const char* kinds, const std::uint16_t* words, std::size_t at, std::size_t count)
{
    std::size_t need = 0;
    for (const char* k = kinds; *k; ++k) {
        if (*k == 'x') {
            const std::size_t bytes = need > 0 && at + need <= count ? words[at + need - 1] : 0;
            need += (bytes + 1) / 2;
        } else {
            need += *k == 'd' ? 2 : 1;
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
        const RuntimeOp* known = op < kRuntimeOps.size() && kRuntimeOps[op].name ? &kRuntimeOps[op] : nullptr;
        const std::size_t need = known ? operandWords(known->operands, words, pos + 1, count) : 0;
        if (!known || (need == 0 && *known->operands)) {
            appendNumber(out, "word 0x%04llx\n", op);
            ++pos;
            continue;
        }
        out += known->name;
        std::size_t at = pos + 1;
        for (const char* k = known->operands; *k; ++k) {
            switch (*k) {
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
