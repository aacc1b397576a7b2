#include "programmer/compiler/compile_function.h"

#include "programmer/compiler/source_ops.h"
#include "programmer/compiler/structures.h"
#include "programmer/devcode/var.h"
#include "wire/socket_lines.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace programmer {

namespace {

constexpr std::uint16_t kPinByte = 0;
constexpr std::uint16_t kCommandByte = 1;
constexpr std::uint16_t kOverCurrentTest = 79;
constexpr std::uint8_t kListEnd = 252;
constexpr int kGroundList = 1;

// Run-time op of each source op that becomes one instruction with its operands in stored
// order; -1 for the ops translated by hand.
constexpr std::array<std::int16_t, kSourceOpCount> makeDirectOps()
{
    std::array<std::int16_t, kSourceOpCount> ops{};
    ops.fill(-1);
    const auto set = [&](int from, int to, int runtime) {
        for (int op = from; op <= to; ++op)
            ops[static_cast<std::size_t>(op)] = static_cast<std::int16_t>(runtime + op - from);
    };
    set(0, 0, 2);
    set(2, 2, 3);
    set(9, 10, 4);
    set(18, 18, 7);
    set(20, 20, 6);
    set(21, 24, 8);
    set(25, 30, 12);
    set(31, 36, 19);
    set(37, 37, 18);
    set(38, 42, 25);
    set(44, 50, 30);
    set(54, 55, 80);
    set(61, 63, 37);
    set(65, 66, 41);
    set(70, 72, 46);
    set(73, 73, 52);
    set(74, 92, 53);
    set(105, 106, 77);
    set(107, 109, 82);
    set(124, 124, 95);
    set(125, 125, 97);
    set(126, 126, 96);
    set(128, 128, 98);
    set(131, 141, 101);
    set(144, 146, 112);
    set(148, 150, 115);
    return ops;
}

constexpr std::array<std::int16_t, kSourceOpCount> kDirectOps = makeDirectOps();

// Source ops whose instruction is followed by the over-current test.
constexpr bool testsOverCurrent(int op) { return op == 0 || op == 2 || op == 9 || (op >= 39 && op <= 42); }

std::string describe(const char* format, long long a, long long b = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

class FunctionCompiler {
public:
    FunctionCompiler(TKernel& kernel, const std::uint8_t* bytes, std::size_t length)
        : kernel_(kernel), header_(kernel.header()), bytes_(bytes), length_(length)
    {
    }

    void compileAll()
    {
        while (pos_ < length_) {
            opStart_ = pos_;
            const std::uint8_t op = bytes_[pos_++];
            if (op >= kSourceOpCount) {
                errorBox("Unknow command reached ! (%x)", op);
                continue;
            }
            readOperands(op);
            translate(op);
            out_.checkSize();
        }
        opStart_ = length_;
        out_.finish();
    }

    std::size_t opStart() const { return opStart_; }
    const std::vector<std::uint16_t>& words() const { return out_.words(); }
    const std::vector<int>& clearedBuffers() const { return cleared_; }
    std::optional<std::uint16_t> image() const { return image_; }

private:
    std::uint32_t take(int width)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
        return value;
    }

    void need(std::size_t count, int op) const
    {
        if (count > length_ - pos_)
            throw CompileFault{describe("operands of op %lld run past the end", op)};
    }

    static void checkIndex(std::uint32_t value, std::int16_t count, const char* what)
    {
        if (value >= static_cast<std::uint32_t>(std::max<std::int16_t>(count, 0))) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %u past the %d of the kernel", what, value, count);
            throw CompileFault{text};
        }
    }

    // Reads and checks the operands of op into args_ (data of B and W stays in place).
    void readOperands(int op)
    {
        const char* kinds = kSourceOps[static_cast<std::size_t>(op)].operands;
        argCount_ = 0;
        for (const char* k = kinds; *k; ++k) {
            const int width = operandBytes(*k);
            need(static_cast<std::size_t>(width), op);
            const std::uint32_t value = take(width);
            switch (*k) {
            case 'v': checkIndex(value, header_.varCount, "variable"); break;
            case 'V': channelOf(value); break;
            case 'b': checkIndex(value, header_.bufferCount, "buffer"); break;
            case 'l': checkIndex(value, header_.listCount, "pin list"); break;
            case 'p': checkIndex(value, header_.pinCount, "pin"); break;
            case 'f': checkIndex(value, header_.functionCount, "function"); break;
            case 'c':
                if (value >= static_cast<std::uint32_t>(wire::kDacChannels))
                    throw CompileFault{describe("channel %lld above 3", value)};
                break;
            case 'k':
                if (value > 1)
                    throw CompileFault{describe("image %lld above 1", value)};
                break;
            case 'B':
            case 'W':
                need(value, op);
                data_ = bytes_ + pos_;
                pos_ += value;
                break;
            default: break;
            }
            args_[argCount_++] = value;
        }
    }

    int channelOf(std::uint32_t v) const
    {
        checkIndex(v, header_.varCount, "variable");
        const TVar* var = kernel_.variable(static_cast<int>(v));
        if (!var)
            throw CompileFault{describe("variable %lld not bound", v)};
        if (var->channel < 0 || var->channel >= wire::kDacChannels)
            throw CompileFault{describe("variable %lld on channel %lld", v, var->channel)};
        return var->channel;
    }

    std::uint8_t pinByte(std::uint32_t p) { return kernel_.singlePin(static_cast<int>(p)); }

    std::size_t listCount(const PinList& list) const { return std::min<std::size_t>(list[0], kPinListSize - 1); }

    // The entries of list l up to its count or its first 252.
    template <class F> void eachEntry(std::uint32_t l, F f)
    {
        const PinList& list = kernel_.pinList(static_cast<int>(l));
        const std::size_t count = listCount(list);
        for (std::size_t i = 1; i <= count && list[i] != kListEnd; ++i)
            f(list[i]);
    }

    // Entry i of list l, when the list has it and it is not 252.
    std::optional<std::uint8_t> entry(std::uint32_t l, std::uint32_t i)
    {
        const PinList& list = kernel_.pinList(static_cast<int>(l));
        if (i >= listCount(list) || list[i + 1] == kListEnd)
            return std::nullopt;
        return list[i + 1];
    }

    void pin(std::uint32_t x)
    {
        out_.word(kPinByte);
        out_.word(x & 0xFF);
    }

    void raw(std::uint32_t x)
    {
        out_.word(kCommandByte);
        out_.word(x & 0xFF);
    }

    void connect(int ch, std::uint8_t pb)
    {
        pin(pb + 1u);
        raw(wire::kDriverCommands[static_cast<std::size_t>(ch)]);
        raw((pb >> 1) + 1u);
        pin(pb + 2u);
        out_.word(kOverCurrentTest);
    }

    void disconnect(std::uint32_t lvl, int ch, std::uint8_t pb)
    {
        if (lvl != 0)
            pin(pb + lvl);
        raw(wire::kDriverCommands[static_cast<std::size_t>(ch)]);
        raw(pb >> 1);
        if (lvl == 0)
            pin(pb);
    }

    // Ops 3 to 8 and 11 to 16: connect or disconnect by pin, whole list or list entry.
    void supplyPins(int op)
    {
        const bool byVariable = op <= 8;
        const int form = (byVariable ? op - 3 : op - 11) / 2; // 0 pin, 1 list, 2 entry
        const bool isConnect = (op - (byVariable ? 3 : 11)) % 2 == 0;
        const std::uint32_t chArg = args_[form == 2 ? 2 : 1];
        const int ch = byVariable ? channelOf(chArg) : static_cast<int>(chArg);
        const std::uint32_t lvl = isConnect ? 0 : args_[form == 2 ? 3 : 2];
        const auto one = [&](std::uint8_t pb) { isConnect ? connect(ch, pb) : disconnect(lvl, ch, pb); };
        if (form == 0)
            one(pinByte(args_[0]));
        else if (form == 1)
            eachEntry(args_[0], one);
        else if (auto e = entry(args_[0], args_[1]))
            one(*e);
    }

    void ground(std::uint32_t lvl)
    {
        checkIndex(kGroundList, header_.listCount, "pin list");
        const PinList& list = kernel_.pinList(kGroundList);
        const std::size_t count = listCount(list);
        for (std::size_t i = 1; i <= count; ++i) {
            const int line = list[i] >> 2;
            if (line >= wire::kSocketLines)
                continue;
            const std::uint8_t first = wire::kGroundTable[static_cast<std::size_t>(line)];
            const std::uint32_t operand = static_cast<std::uint32_t>(line) * 2 + lvl;
            if (first == wire::cmd::kRelayGround) {
                raw(wire::cmd::kRelayGround);
                raw(operand);
            }
            if (first != 0) {
                raw(wire::cmd::kVirtualGround);
                raw(operand);
            }
        }
        out_.word(kOverCurrentTest);
    }

    void direct(int runtime, int op)
    {
        out_.word(static_cast<std::uint32_t>(runtime));
        const char* kinds = kSourceOps[static_cast<std::size_t>(op)].operands;
        for (int i = 0; kinds[i]; ++i) {
            const std::uint32_t value = args_[static_cast<std::size_t>(i)];
            if (kinds[i] == 'd')
                out_.dword(value);
            else if (kinds[i] == 'p')
                out_.word(pinByte(value));
            else
                out_.word(value);
        }
        if (testsOverCurrent(op))
            out_.word(kOverCurrentTest);
    }

    // Ops 67 to 69: a count of 1 takes the single-bit form without the count.
    void bits(int single, int many, int operands)
    {
        const bool one = args_[static_cast<std::size_t>(operands - 1)] == 1;
        out_.word(static_cast<std::uint32_t>(one ? single : many));
        for (int i = 0; i < operands - (one ? 1 : 0); ++i)
            out_.word(args_[static_cast<std::size_t>(i)]);
    }

    void translate(int op)
    {
        if (const int runtime = kDirectOps[static_cast<std::size_t>(op)]; runtime >= 0)
            return direct(runtime, op);
        const auto& a = args_;
        switch (op) {
        case 1:
            raw(wire::cmd::kSetDac);
            raw(a[0]);
            raw(a[1]);
            out_.word(kOverCurrentTest);
            break;
        case 17: pin(pinByte(a[0]) + a[1]); break;
        case 19:
            if (auto e = entry(a[0], a[1]))
                pin(*e + a[2]);
            break;
        case 43:
            raw(wire::cmd::kPulse);
            raw(pinByte(a[0]) + a[1]);
            break;
        case 51: ground(a[0]); break;
        case 52:
            raw(wire::cmd::kInputControl);
            raw(a[0]);
            break;
        case 53:
            raw(wire::cmd::kLamp);
            raw(a[0]);
            break;
        case 56:
            raw(wire::cmd::kAlgorithmP);
            raw(wire::kGuard1);
            raw(wire::kGuard2);
            break;
        case 57: raw(a[0]); break;
        case 58:
        case 60:
            for (std::uint32_t i = 0; i < a[0]; ++i)
                op == 58 ? raw(data_[i]) : pin(data_[i]);
            break;
        case 59: pin(a[0]); break;
        case 64:
            out_.word(40);
            out_.word(a[0]);
            out_.word(a[1]);
            for (std::uint32_t i = 0; i < a[1]; i += 2)
                out_.word(data_[i] | (i + 1 < a[1] ? static_cast<std::uint32_t>(data_[i + 1]) << 8 : 0u));
            break;
        case 67: bits(49, 43, 4); break;
        case 68: bits(50, 44, 4); break;
        case 69: bits(51, 45, 5); break;
        case 93:
        case 94:
        case 97:
        case 98: out_.ifOpen(a[0] & 0xFF, a[1] & 0xFF, a[2], op == 93 || op == 97, op >= 97); break;
        case 95: out_.elseOpen(); break;
        case 96: out_.endIf(); break;
        case 99: out_.endWhile(); break;
        case 100: out_.repeat(); break;
        case 101:
        case 102: out_.until(a[0] & 0xFF, a[1] & 0xFF, a[2], op == 101); break;
        case 103:
        case 104: out_.breakOrContinue(op == 104); break;
        case 122: out_.pinLoop(a[0] & 0xFF, a[1] & 0xFF); break;
        case 123: out_.endPinLoop(); break;
        case 127:
            raw(wire::cmd::kCmdV);
            raw(a[0]);
            raw(a[1]);
            break;
        case 129:
        case 130: break;
        case 142: cleared_.push_back(static_cast<int>(a[0])); break;
        case 143:
            raw(wire::cmd::kDriveLevel);
            raw(a[0]);
            break;
        case 147: image_ = static_cast<std::uint16_t>(a[0]); break;
        case 3: case 4: case 5: case 6: case 7: case 8:
        case 11: case 12: case 13: case 14: case 15: case 16: supplyPins(op); break;
        default: { // 110 to 121: options or configuration fields
            static constexpr std::array<std::uint16_t, 6> kFieldOps = {85, 86, 87, 88, 90, 92};
            const int field = (op - 110) % 6;
            out_.word(kFieldOps[static_cast<std::size_t>(field)]);
            out_.word(op < 116 ? 1u : 0u);
            for (int i = 0; i < 3; ++i)
                out_.word(a[static_cast<std::size_t>(i)]);
            break;
        }
        }
    }

    TKernel& kernel_;
    const KernelHeaderT& header_;
    const std::uint8_t* bytes_;
    std::size_t length_;
    std::size_t pos_ = 0;
    std::size_t opStart_ = 0;
    std::array<std::uint32_t, 8> args_{};
    std::size_t argCount_ = 0;
    const std::uint8_t* data_ = nullptr;
    CodeOutput out_;
    std::vector<int> cleared_;
    std::optional<std::uint16_t> image_;
};

// Stored bytes, then 0xFFFF, as little-endian words.
std::vector<std::uint16_t> storedCode(const std::uint8_t* bytes, std::size_t length)
{
    std::vector<std::uint8_t> all(bytes, bytes + length);
    all.push_back(0xFF);
    all.push_back(0xFF);
    std::vector<std::uint16_t> words((all.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < all.size(); ++i)
        words[i / 2] = static_cast<std::uint16_t>(words[i / 2] | all[i] << (8 * (i % 2)));
    return words;
}

} // namespace

std::string CompileResult::text() const { return "byte " + std::to_string(offset) + ", " + reason; }

CompileResult compileFunction(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length,
                              std::int32_t kind)
{
    if (index < 0 || index >= kernel.header().functionCount)
        return {false, 0, describe("function %lld past the %lld of the kernel", index, kernel.header().functionCount)};
    KernelFunction compiled;
    compiled.kind = kind;
    compiled.defined = true;
    if (kind != KFN_INTERPRETED) {
        compiled.code = storedCode(bytes, length);
        compiled.length = static_cast<std::uint16_t>(length + 1u);
        if (length == 0xFFFF)
            return {false, length, "code longer than 65534 bytes"};
        kernel.function(index) = std::move(compiled);
        return {};
    }
    FunctionCompiler compiler(kernel, bytes, length);
    try {
        compiler.compileAll();
    } catch (const CompileFault& fault) {
        return {false, compiler.opStart(), fault.reason};
    }
    const auto& words = compiler.words();
    compiled.code.reserve(words.size() + 1);
    compiled.code.push_back(static_cast<std::uint16_t>(words.size()));
    compiled.code.insert(compiled.code.end(), words.begin(), words.end());
    compiled.length = static_cast<std::uint16_t>(words.size() + 1);
    kernel.function(index) = std::move(compiled);
    for (int b : compiler.clearedBuffers())
        kernel.clearFlag(b) = 0;
    if (auto image = compiler.image())
        kernel.configImage() = *image;
    return {};
}

} // namespace programmer
