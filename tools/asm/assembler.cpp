/*
 * Turns algorithm text into stored source bytes, one line at a time. Each line is cut at its
 * comment and split into words; the words after the first become typed operands, which are matched
 * against the table of source ops to choose the op byte and the operand layout. Ops are also
 * passed to a structure check, so that loops and conditions are properly nested and closed.
 * Problems within a line are thrown as a reason only, and the outermost function adds the file and
 * line. The result reaches the caller only if the whole text assembles.
 */
#include "programmer/records/source_ops.h"
#include "tools/asm/algorithm_text.h"
#include "tools/asm/structure_check.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tools {

namespace {

using programmer::kSourceOps;
using programmer::SourceOp;

// For a byte list only bytes is used and value stays 0; the other kinds use only value. Range is
// not checked here but when the operand is matched against an op.
struct Operand {
    Operand(char k, std::int64_t v = 0) : kind(k), value(v) {}
    char kind; // v b l p f c: indices; n number; C comparison name; B byte list
    std::int64_t value;
    std::vector<std::int64_t> bytes;
};

// Carries no position, because the code that throws it does not know the line; assembleAlgorithm()
// catches it and adds that.
struct Fault {
    std::string reason;
};

// Reads a whole word as a decimal or 0x number with an optional minus in front, so "-0x10" gives
// -16. The magnitude may be at most 0xFFFFFFFF, which leaves room to negate it in 64 bits;
// narrower limits are applied by fits().
std::optional<std::int64_t> number(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // More than two characters are required, so a bare "0x" is read as decimal and refused at the
    // x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Comparing end with the end of the text refuses trailing characters, as in "12z"; the empty
    // test catches a lone minus.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull)
        return std::nullopt;
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

// Splits a line into words; a [...] byte list is one word.
std::vector<std::string> words(std::string_view line, std::string& unclosed)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A comma counts as white space, so "v1, v2" and "v1 v2" give the same words, and a
        // repeated comma adds no empty operand.
        if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
            ++i;
            continue;
        }
        std::size_t end = i;
        // A list runs to the first closing bracket, blanks and commas included, so it stays a
        // single operand. Lists therefore do not nest.
        if (c == '[') {
            end = line.find(']', i);
            if (end == std::string_view::npos) {
                unclosed = "byte list without ]";
                return out;
            }
            ++end;
        } else {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' && line[end] != '\r')
                ++end;
        }
        out.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

class LineAssembler {
public:
    explicit LineAssembler(const NameLookup& names) : names_(names) {}

    // Finds an operand's kind from its spelling alone, whatever op it belongs to. The word must
    // not be empty; words() yields none that are.
    Operand operand(const std::string& word) const
    {
        if (word.front() == '[') {
            Operand list('B');
            std::string ignored;
            // The brackets are dropped and the inside is split by the same rules as a line: "[1,
            // 0x20 3]" gives the bytes 1, 32 and 3.
            for (const auto& item : words(std::string_view(word).substr(1, word.size() - 2), ignored)) {
                const auto v = number(item);
                if (!v || *v < 0 || *v > 255)
                    throw Fault{"bad byte '" + item + "' in the list"};
                list.bytes.push_back(*v);
            }
            return list;
        }
        static constexpr struct {
            const char* prefix;
            char kind;
        } kNamed[] = {{"_BUF_", 'b'}, {"_VAR_", 'v'}, {"_FUN_", 'f'}};
        for (const auto& named : kNamed)
            if (word.rfind(named.prefix, 0) == 0) {
                // An empty lookup function counts as having no names, since calling it would
                // throw. The name is passed on with its prefix.
                const auto value = names_ ? names_(word) : std::nullopt;
                if (!value)
                    throw Fault{"unknown name " + word};
                return Operand(named.kind, *value);
            }
        static constexpr struct {
            const char* prefix;
            char kind;
        } kPrefixed[] = {{"fn", 'f'}, {"ch", 'c'}, {"v", 'v'}, {"b", 'b'}, {"l", 'l'}, {"p", 'p'}};
        for (const auto& prefixed : kPrefixed) {
            const std::string_view prefix = prefixed.prefix;
            // A digit must follow the prefix, so a word that merely starts with one of these
            // letters goes on to the tests below. "v300" passes here as index 300 and is refused
            // later by range.
            if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0 &&
                word[prefix.size()] >= '0' && word[prefix.size()] <= '9')
                if (const auto v = number(std::string_view(word).substr(prefix.size())))
                    return Operand(prefixed.kind, *v);
        }
        // The operand's value is the position in the name table.
        for (std::size_t code = 0; code < programmer::kComparisonNames.size(); ++code)
            if (word == programmer::kComparisonNames[code])
                return Operand('C', static_cast<std::int64_t>(code));
        if (const auto v = number(word))
            return Operand('n', *v);
        throw Fault{"bad operand '" + word + "'"};
    }

    // 0: fits; 1: an operand of another kind; 2: a value out of range.
    static int fits(char want, const Operand& o)
    {
        const auto range = [&](std::int64_t low, std::int64_t high) { return o.value >= low && o.value <= high ? 0 : 2; };
        switch (want) {
        // Both letters take the same operand, an index written with v.
        case 'V': want = 'v'; [[fallthrough]];
        case 'v': case 'b': case 'l': case 'p': case 'f': case 'c':
            return o.kind == want ? range(0, 255) : 1;
        case 'C':
            // A comparison may also be given as a plain number; a name needs no range check
            // because its code comes from the table.
            return o.kind == 'C' ? 0 : o.kind == 'n' ? range(0, 255) : 1;
        case 'n': return o.kind == 'n' ? range(0, 255) : 1;
        case 'w': case 'k': return o.kind == 'n' ? range(0, 0xFFFF) : 1;
        // Takes signed as well as unsigned 32-bit values: -1 and 0xFFFFFFFF are both accepted and
        // are stored as the same four bytes.
        case 'd': return o.kind == 'n' ? range(-0x80000000ll, 0xFFFFFFFFll) : 1;
        // The limit is what the length in front of the list can hold: one byte for B, two for W.
        case 'B': return o.kind == 'B' ? (o.bytes.size() <= 255 ? 0 : 2) : 1;
        case 'W': return o.kind == 'B' ? (o.bytes.size() <= 0xFFFF ? 0 : 2) : 1;
        default: return 1;
        }
    }

    // Writes the low bytes, least significant first: 0x1234 in two bytes is 34 12. The unsigned
    // conversion keeps the bit pattern of negatives, so -2 in four bytes is FE FF FF FF.
    static void put(std::vector<std::uint8_t>& out, std::int64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }

    // Assembles one line's words; returns the op, or -1 for db.
    int line(const std::vector<std::string>& w, std::vector<std::uint8_t>& out) const
    {
        // Operands are read before the mnemonic is looked up, so a bad operand is reported ahead
        // of an unknown mnemonic.
        std::vector<Operand> operands;
        for (std::size_t i = 1; i < w.size(); ++i)
            operands.push_back(operand(w[i]));
        // Raw bytes go out without an op byte in front, and only plain numbers are allowed.
        if (w[0] == "db") {
            if (operands.empty())
                throw Fault{"db without bytes"};
            for (const auto& o : operands) {
                if (o.kind != 'n')
                    throw Fault{"operand of the wrong kind for db"};
                if (o.value < 0 || o.value > 255)
                    throw Fault{"value " + std::to_string(o.value) + " out of range"};
                out.push_back(static_cast<std::uint8_t>(o.value));
            }
            return -1;
        }
        // These record how far the best candidate got, so the message can name the nearest miss
        // once the whole table has been searched.
        bool known = false, sameCount = false, kindsFit = false;
        // Entries may share a mnemonic and differ in operands. The first one that fits is taken,
        // so the table's order decides the encoding, and an entry's position is its op byte.
        for (int op = 0; op < programmer::kSourceOpCount; ++op) {
            const auto& source = kSourceOps[static_cast<std::size_t>(op)];
            if (w[0] != source.mnemonic)
                continue;
            known = true;
            const std::string_view kinds = source.operands;
            if (kinds.size() != operands.size())
                continue;
            sameCount = true;
            int worst = 0;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                const int fit = fits(kinds[i], operands[i]);
                // A wrong kind is raised from 1 to 3 so that it outweighs a value out of range,
                // which is 2, when one entry has both.
                worst = std::max(worst, fit == 1 ? 3 : fit);
            }
            if (worst == 3)
                continue;
            kindsFit = true;
            // The search goes on, because a later entry with the same mnemonic may have room for
            // the value.
            if (worst == 2)
                continue;
            // Written only after all operands have fitted, so a rejected entry leaves no bytes
            // behind.
            out.push_back(static_cast<std::uint8_t>(op));
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                const Operand& o = operands[i];
                if (kinds[i] == 'B' || kinds[i] == 'W') {
                    // The count goes before the bytes: [1 2 3] becomes 03 01 02 03 for B and 03 00
                    // 01 02 03 for W.
                    put(out, static_cast<std::int64_t>(o.bytes.size()), kinds[i] == 'B' ? 1 : 2);
                    for (auto b : o.bytes)
                        out.push_back(static_cast<std::uint8_t>(b));
                } else {
                    put(out, o.value, programmer::operandBytes(kinds[i]));
                }
            }
            return op;
        }
        if (!known)
            throw Fault{"unknown mnemonic '" + w[0] + "'"};
        if (!sameCount)
            throw Fault{"wrong number of operands for " + w[0]};
        // Asked before the kind is blamed: if one entry had the right kinds, only the size of a
        // value stood in the way.
        if (kindsFit)
            throw Fault{"value out of range for " + w[0]};
        throw Fault{"operand of the wrong kind for " + w[0]};
    }

private:
    // Held by reference, so the lookup must outlive the assembler; here both last for one call of
    // assembleAlgorithm().
    const NameLookup& names_;
};

// Meant only for ops the structure check has refused; whatever has no case of its own is reported
// as continue.
const char* misplaced(SourceOp op)
{
    switch (op) {
    case SourceOp::kElse: return "else without if";
    case SourceOp::kEndIf: return "endif without if";
    case SourceOp::kEndWhile: return "endwhile without while";
    case SourceOp::kUntil: case SourceOp::kUntilD: return "until without repeat";
    case SourceOp::kEndPinLoop: return "endpinloop without pinloop";
    case SourceOp::kBreak: return "break outside a loop";
    default: return "continue outside a loop";
    }
}

const char* opener(SourceOp op)
{
    switch (op) {
    case SourceOp::kWhile: case SourceOp::kWhileD: return "while";
    case SourceOp::kRepeat: return "repeat";
    case SourceOp::kPinLoop: return "pinloop";
    default: return "if";
    }
}

std::string at(const std::string& file, int line, const std::string& reason)
{
    return file + ":" + std::to_string(line) + ": " + reason;
}

} // namespace

bool assembleAlgorithm(std::string_view text, const std::string& file, int firstLine, const NameLookup& names,
                       std::vector<std::uint8_t>& out, std::string& error)
{
    // Bytes collect here and not in out, so an error on a late line can simply return and leave
    // the caller's data alone.
    std::vector<std::uint8_t> bytes;
    StructureCheck structures;
    LineAssembler assembler(names);
    int lineNo = firstLine;
    // The line number advances in the loop header, so blank and comment lines are counted too.
    // Since start moves one past each line's end, the last line is handled without a newline and
    // the loop then stops.
    for (std::size_t start = 0; start <= text.size(); ++lineNo) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Everything from the first semicolon on is comment. Without one, find() returns npos and
        // the whole line is kept.
        line = line.substr(0, line.find(';'));
        std::string bad;
        const auto w = words(line, bad);
        if (!bad.empty()) {
            error = at(file, lineNo, bad);
            return false;
        }
        if (w.empty())
            continue;
        try {
            const int op = assembler.line(w, bytes);
            // A db line returns -1 and skips the check, as raw bytes have no place in the nesting.
            // The line number is passed along so that an unclosed structure can be reported where
            // it began.
            if (op >= 0 && !structures.accept(static_cast<SourceOp>(op), static_cast<std::size_t>(lineNo)))
                throw Fault{misplaced(static_cast<SourceOp>(op))};
        } catch (const Fault& fault) {
            error = at(file, lineNo, fault.reason);
            return false;
        }
    }
    // Can be judged only after the last line. If several structures are open, the message gives
    // the line and name of the innermost.
    if (const auto open = structures.unclosed(); !open.empty()) {
        error = at(file, static_cast<int>(open.back()), std::string(opener(structures.innermostOp())) + " not closed");
        return false;
    }
    out = std::move(bytes);
    return true;
}

} // namespace tools
