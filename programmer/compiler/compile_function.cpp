#include "programmer/compiler/compile_function.h"

#include "programmer/compiler/structures.h"
#include "programmer/devcode/var.h"
#include "programmer/records/runtime_ops.h"
#include "programmer/records/source_ops.h"
#include "wire/socket_lines.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace programmer {

namespace {

constexpr std::uint8_t kListEnd = 252;
constexpr int kGroundList = 1;

// What a source op of one run-time instruction adds to the operands it passes on in stored
// order: the over-current test after it, or the record selector of a field op before them.
enum class Extra : std::uint8_t { kNone, kOverCurrentTest, kOptions, kConfigBlock };

struct Direct {
    SourceOp from;
    RuntimeOp to;
    Extra extra = Extra::kNone;
};

using S = SourceOp;
using R = RuntimeOp;

// The source ops that become one run-time instruction with their operands in stored order (a
// pin as its pin byte, a u32 as two words); the others are translated by hand.
constexpr Direct kDirect[] = {
    {S::kSupply, R::kSetDac, Extra::kOverCurrentTest},
    {S::kSupplyChannel, R::kSetDacV, Extra::kOverCurrentTest},
    {S::kLoopConnect, R::kLoopConnect, Extra::kOverCurrentTest},
    {S::kLoopDisconnect, R::kLoopDisconnect},
    {S::kPins, R::kPinList},
    {S::kLoopPin, R::kLoopPin},
    {S::kLevelsTo, R::kLevelsTo},
    {S::kSetBits, R::kLevels},
    {S::kSetBitsD, R::kLevelsD},
    {S::kReadLevels, R::kReadLevels},
    {S::kShiftOut, R::kShiftOut},
    {S::kShiftOutD, R::kShiftOutD},
    {S::kShiftIn, R::kShiftIn},
    {S::kShiftOutR, R::kShiftOutR},
    {S::kShiftOutRD, R::kShiftOutRD},
    {S::kShiftInR, R::kShiftInR},
    {S::kShiftOutN, R::kShiftOutN},
    {S::kShiftOutDN, R::kShiftOutDN},
    {S::kShiftInN, R::kShiftInN},
    {S::kShiftOutRN, R::kShiftOutRN},
    {S::kShiftOutRDN, R::kShiftOutRDN},
    {S::kShiftInRN, R::kShiftInRN},
    {S::kPulse, R::kPulse},
    {S::kPulseN, R::kPulseN},
    {S::kRamp, R::kRamp, Extra::kOverCurrentTest},
    {S::kRaise, R::kRaise, Extra::kOverCurrentTest},
    {S::kLower, R::kLower, Extra::kOverCurrentTest},
    {S::kStep, R::kStep, Extra::kOverCurrentTest},
    {S::kDelay, R::kDelay},
    {S::kVPulse, R::kVPulse},
    {S::kDelayList, R::kLoopDelay},
    {S::kVPulseList, R::kLoopVPulse},
    {S::kReverse, R::kReverse},
    {S::kWaitVar, R::kWaitVar},
    {S::kWait, R::kWait},
    {S::kPowerDown, R::kPowerDown},
    {S::kPowerOff, R::kPowerOff},
    {S::kCall, R::kCall},
    {S::kPinByte, R::kPinByte},
    {S::kRawByte, R::kCmdByte},
    {S::kLoadVar, R::kLoadVar},
    {S::kPutBits, R::kPutBits},
    {S::kCopyBitsBD, R::kCopyBitsBD},
    {S::kCopyBitsBS, R::kCopyBitsBS},
    {S::kCopyBitsBB, R::kCopyBitsBB},
    {S::kCopyBytes, R::kCopyBytes},
    {S::kLogic, R::kLogic},
    {S::kLogicD, R::kLogicD},
    {S::kArith, R::kArith},
    {S::kArithD, R::kArithD},
    {S::kInc, R::kInc},
    {S::kDec, R::kDec},
    {S::kScatter, R::kScatter},
    {S::kGather, R::kGather},
    {S::kFill, R::kFill},
    {S::kImageFn, R::kImageFn},
    {S::kDriverRow, R::kDriverRow},
    {S::kVhh2Off, R::kVhh2Off},
    {S::kLevelWord, R::kLevelWord},
    {S::kTableWord, R::kTableWord},
    {S::kWaitPin, R::kWaitPin},
    {S::kWaitPinB, R::kWaitPinB},
    {S::kWaitList, R::kWaitList},
    {S::kWaitListB, R::kWaitListB},
    {S::kWaitReady, R::kWaitReady},
    {S::kTimeout, R::kTimeout},
    {S::kTimeoutB, R::kTimeoutB},
    {S::kExit, R::kExit},
    {S::kStatus, R::kStatus},
    {S::kNop, R::kNop},
    {S::kSetConfig, R::kSetField, Extra::kConfigBlock},
    {S::kSetConfigB, R::kSetFieldB, Extra::kConfigBlock},
    {S::kSetConfigI, R::kSetFieldI, Extra::kConfigBlock},
    {S::kSetConfigIB, R::kSetFieldIB, Extra::kConfigBlock},
    {S::kGetConfig, R::kGetField, Extra::kConfigBlock},
    {S::kGetConfigI, R::kGetFieldI, Extra::kConfigBlock},
    {S::kSetOption, R::kSetField, Extra::kOptions},
    {S::kSetOptionB, R::kSetFieldB, Extra::kOptions},
    {S::kSetOptionI, R::kSetFieldI, Extra::kOptions},
    {S::kSetOptionIB, R::kSetFieldIB, Extra::kOptions},
    {S::kGetOption, R::kGetField, Extra::kOptions},
    {S::kGetOptionI, R::kGetFieldI, Extra::kOptions},
    {S::kReadByte, R::kReadByte},
    {S::kGetVar, R::kGetParam},
    {S::kSetVar, R::kSetParam},
    {S::kLoopGround, R::kLoopGround},
    {S::kReadMem, R::kReadMem},
    {S::kReadMemD, R::kReadMemD},
    {S::kWriteMem, R::kWriteMem},
    {S::kWriteMemD, R::kWriteMemD},
    {S::kMemSize, R::kMemSize},
    {S::kMemResize, R::kMemResize},
    {S::kReadFuse, R::kReadFuse},
    {S::kReadFuseI, R::kReadFuseI},
    {S::kWriteFuse, R::kWriteFuse},
    {S::kWriteFuseI, R::kWriteFuseI},
    {S::kFuseCode, R::kFuseCode},
    {S::kLog, R::kLog},
    {S::kSense, R::kSense},
    {S::kImage, R::kImage},
    {S::kCopyBytesBD, R::kCopyBytesBD},
    {S::kCopyBytesBS, R::kCopyBytesBS},
    {S::kCopyBytesBB, R::kCopyBytesBB},
};

// The entry of kDirect of each source op; null for the ops translated by hand.
constexpr std::array<const Direct*, kSourceOpCount> kDirectOf = [] {
    std::array<const Direct*, kSourceOpCount> of{};
    for (const Direct& d : kDirect)
        of[static_cast<std::size_t>(d.from)] = &d;
    return of;
}();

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
        argCount_ = 0;
        for (const char kind : kSourceOps[static_cast<std::size_t>(op)].operands) {
            const int width = operandBytes(kind);
            need(static_cast<std::size_t>(width), op);
            const std::uint32_t value = take(width);
            switch (kind) {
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
        out_.op(R::kPin);
        out_.word(x & 0xFF);
    }

    void raw(std::uint32_t x)
    {
        out_.op(R::kCmd);
        out_.word(x & 0xFF);
    }

    void connect(int ch, std::uint8_t pb)
    {
        pin(pb + 1u);
        raw(wire::kDriverCommands[static_cast<std::size_t>(ch)]);
        raw((pb >> 1) + 1u);
        pin(pb + 2u);
        out_.op(R::kOverCurrent);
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

    // Connect or disconnect, as the layout of op tells: by pin (p), whole list (l) or list entry
    // (l n); on the channel of a variable (V) or a given one (c); a disconnect has its level
    // after the channel.
    void supplyPins(int op)
    {
        const std::string_view kinds = kSourceOps[static_cast<std::size_t>(op)].operands;
        const std::size_t chAt = kinds.find_first_of("Vc");
        const std::uint32_t chArg = args_[chAt];
        const int ch = kinds[chAt] == 'V' ? channelOf(chArg) : static_cast<int>(chArg);
        const bool isConnect = chAt + 1 == kinds.size();
        const std::uint32_t lvl = isConnect ? 0 : args_[chAt + 1];
        const auto one = [&](std::uint8_t pb) { isConnect ? connect(ch, pb) : disconnect(lvl, ch, pb); };
        if (kinds[0] == 'p')
            one(pinByte(args_[0]));
        else if (chAt == 1)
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
        out_.op(R::kOverCurrent);
    }

    void direct(const Direct& d)
    {
        out_.op(d.to);
        if (d.extra == Extra::kOptions || d.extra == Extra::kConfigBlock)
            out_.word(d.extra == Extra::kConfigBlock ? 1u : 0u);
        const std::string_view kinds = kSourceOps[static_cast<std::size_t>(d.from)].operands;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::uint32_t value = args_[i];
            if (kinds[i] == 'd')
                out_.dword(value);
            else if (kinds[i] == 'p')
                out_.word(pinByte(value));
            else
                out_.word(value);
        }
        if (d.extra == Extra::kOverCurrentTest)
            out_.op(R::kOverCurrent);
    }

    // The bit ops with a count last: a count of 1 takes the single-bit form without the count.
    void bits(RuntimeOp single, RuntimeOp many)
    {
        const bool one = args_[argCount_ - 1] == 1;
        out_.op(one ? single : many);
        for (std::size_t i = 0; i < argCount_ - (one ? 1 : 0); ++i)
            out_.word(args_[i]);
    }

    void translate(int op)
    {
        if (const Direct* d = kDirectOf[static_cast<std::size_t>(op)])
            return direct(*d);
        const auto& a = args_;
        switch (static_cast<SourceOp>(op)) {
        case S::kSupplyCode:
            raw(wire::cmd::kSetDac);
            raw(a[0]);
            raw(a[1]);
            out_.op(R::kOverCurrent);
            break;
        case S::kPin: pin(pinByte(a[0]) + a[1]); break;
        case S::kPinEntry:
            if (auto e = entry(a[0], a[1]))
                pin(*e + a[2]);
            break;
        case S::kStrobe:
            raw(wire::cmd::kPulse);
            raw(pinByte(a[0]) + a[1]);
            break;
        case S::kGround: ground(a[0]); break;
        case S::kInputCtl:
            raw(wire::cmd::kInputControl);
            raw(a[0]);
            break;
        case S::kLamp:
            raw(wire::cmd::kLamp);
            raw(a[0]);
            break;
        case S::kAlgorithm:
            raw(wire::cmd::kAlgorithmP);
            raw(wire::kGuard1);
            raw(wire::kGuard2);
            break;
        case S::kRaw: raw(a[0]); break;
        case S::kRawList:
            for (std::uint32_t i = 0; i < a[0]; ++i)
                raw(data_[i]);
            break;
        case S::kRawPin: pin(a[0]); break;
        case S::kRawPinList:
            for (std::uint32_t i = 0; i < a[0]; ++i)
                pin(data_[i]);
            break;
        case S::kLoad:
            out_.op(R::kLoad);
            out_.word(a[0]);
            out_.word(a[1]);
            for (std::uint32_t i = 0; i < a[1]; i += 2)
                out_.word(data_[i] | (i + 1 < a[1] ? static_cast<std::uint32_t>(data_[i + 1]) << 8 : 0u));
            break;
        case S::kFillBitsB: bits(R::kSetBitB, R::kFillBitsB); break;
        case S::kFillBits: bits(R::kSetBit, R::kFillBits); break;
        case S::kCopyBits: bits(R::kCopyBit, R::kCopyBits); break;
        case S::kIf:
        case S::kIfD: out_.ifOpen(a[0] & 0xFF, a[1] & 0xFF, a[2], rightIsBuffer(op), false); break;
        case S::kWhile:
        case S::kWhileD: out_.ifOpen(a[0] & 0xFF, a[1] & 0xFF, a[2], rightIsBuffer(op), true); break;
        case S::kElse: out_.elseOpen(); break;
        case S::kEndIf: out_.endIf(); break;
        case S::kEndWhile: out_.endWhile(); break;
        case S::kRepeat: out_.repeat(); break;
        case S::kUntil:
        case S::kUntilD: out_.until(a[0] & 0xFF, a[1] & 0xFF, a[2], rightIsBuffer(op)); break;
        case S::kBreak: out_.breakOrContinue(false); break;
        case S::kContinue: out_.breakOrContinue(true); break;
        case S::kPinLoop: out_.pinLoop(a[0] & 0xFF, a[1] & 0xFF); break;
        case S::kEndPinLoop: out_.endPinLoop(); break;
        case S::kCmdV:
            raw(wire::cmd::kCmdV);
            raw(a[0]);
            raw(a[1]);
            break;
        case S::kSkipOne:
        case S::kSkipTwo: break;
        case S::kNoClear: cleared_.push_back(static_cast<int>(a[0])); break;
        case S::kDrive:
            raw(wire::cmd::kDriveLevel);
            raw(a[0]);
            break;
        case S::kSelectImage: image_ = static_cast<std::uint16_t>(a[0]); break;
        case S::kConnectPin:
        case S::kDisconnectPin:
        case S::kConnectList:
        case S::kDisconnectList:
        case S::kConnectEntry:
        case S::kDisconnectEntry:
        case S::kConnectPinCh:
        case S::kDisconnectPinCh:
        case S::kConnectListCh:
        case S::kDisconnectListCh:
        case S::kConnectEntryCh:
        case S::kDisconnectEntryCh: supplyPins(op); break;
        default: break; // the direct ops, translated above
        }
    }

    // A condition compares with a buffer (b) or a value (d) as its last operand.
    static bool rightIsBuffer(int op) { return kSourceOps[static_cast<std::size_t>(op)].operands.back() == 'b'; }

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
