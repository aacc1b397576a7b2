#include "programmer/interpreter/frame.h"

#include "programmer/devcode/var.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/function_data.h"
#include "programmer/interpreter/run_function.h"
#include "programmer/records/kernel_status.h"
#include "programmer/kernel/kernel_status_report.h"
#include "services/operator_services.h"

#include <algorithm>

namespace programmer::interp {

namespace {

constexpr std::uint16_t kLastOp = 117;

bool missingOp(std::uint16_t op)
{
    return op > kLastOp || op == 72 || op == 73 || op == 89 || op == 91 || op == 99 || op == 100;
}

} // namespace

RunState& runState()
{
    static RunState state;
    return state;
}

Frame::Frame(TKernel& kernel, std::span<const std::uint16_t> code, const Frame* caller)
    : kernel_(kernel), code_(code), caller_(caller)
{
    const std::size_t words = code.empty() ? 0 : code[0];
    end_ = std::min(code.size(), words + 1);
    truncated_ = code.size() < words + 1;
    pos_ = std::min<std::size_t>(1, end_);
}

int Frame::run()
{
    RunState& state = runState();
    try {
        while (pos_ < end_ && !ended_) {
            if (++state.executed > state.budget)
                throw Stop{KST_BAD_OPCODE};
            const std::uint16_t op = code_[pos_++];
            if (missingOp(op))
                throw Stop{KST_BAD_OPCODE};
            execute(op);
            if (result_ == 0)
                return 0;
        }
        if (!ended_ && truncated_)
            throw Stop{KST_BAD_OPCODE};
    } catch (const Stop& stop) {
        kernelStatusSet(stop.status);
        return 0;
    }
    return result_;
}

std::uint16_t Frame::word()
{
    if (pos_ >= end_)
        throw Stop{KST_BAD_OPCODE};
    return code_[pos_++];
}

std::uint32_t Frame::dword()
{
    const std::uint32_t low = word();
    return low | static_cast<std::uint32_t>(word()) << 16;
}

std::uint8_t* Frame::buffer(std::uint32_t index)
{
    if (index >= static_cast<std::uint32_t>(std::max<std::int16_t>(kernel_.header().bufferCount, 0)))
        throw Stop{KST_BAD_OPCODE};
    return kernel_.buffer(static_cast<int>(index));
}

TVar& Frame::variable(std::uint16_t index)
{
    if (index >= kernel_.header().varCount || !kernel_.variable(index))
        throw Stop{KST_BAD_OPCODE};
    return *kernel_.variable(index);
}

PinList Frame::list(std::uint16_t index, std::uint8_t maxCount) const
{
    if (index >= kernel_.header().listCount)
        throw Stop{KST_BAD_OPCODE};
    PinList copy = kernel_.pinList(index);
    copy[0] = std::min(copy[0], maxCount);
    return copy;
}

std::uint8_t Frame::dataByte(std::uint16_t fn, std::size_t at) const
{
    if (fn >= kernel_.header().functionCount)
        throw Stop{KST_BAD_OPCODE};
    const KernelFunction& f = kernel_.function(fn);
    if (at >= functionDataSize(f))
        throw Stop{KST_BAD_OPCODE};
    return functionDataByte(f, at);
}

std::uint16_t Frame::dataU16(std::uint16_t fn, std::size_t at) const
{
    return static_cast<std::uint16_t>(dataByte(fn, at) | dataByte(fn, at + 1) << 8);
}

std::size_t Frame::target(std::size_t at, std::int16_t off) const
{
    const auto to = static_cast<std::ptrdiff_t>(at) + off;
    if (to < 1 || to > static_cast<std::ptrdiff_t>(end_))
        throw Stop{KST_BAD_OPCODE};
    return static_cast<std::size_t>(to);
}

void Frame::jumpTo(std::size_t to)
{
    pos_ = to;
    // A loop is left once the position leaves its body.
    while (loopCount_ > 0 && !(loops_[loopCount_ - 1].start <= to && to < loops_[loopCount_ - 1].exit))
        --loopCount_;
}

void Frame::compareJump(bool holds)
{
    const std::size_t at = pos_;
    const auto off = static_cast<std::int16_t>(word());
    if (!holds)
        jumpTo(target(at, off));
}

void Frame::pinLoop()
{
    const std::size_t at = pos_ - 1;
    const bool stepping = stepAt_ == at && loopCount_ > 0 && loops_[loopCount_ - 1].start == at;
    stepAt_ = 0;
    const std::uint16_t l = word();
    const std::uint16_t maskBuffer = word();
    const std::size_t offAt = pos_;
    const auto off = static_cast<std::int16_t>(word());
    const std::size_t body = pos_;
    if (stepping) {
        PinLoop& loop = loops_[loopCount_ - 1];
        ++loop.index;
        loop.mask >>= 1;
    } else {
        const std::size_t exit = target(offAt, off);
        if (exit <= at)
            throw Stop{KST_BAD_OPCODE};
        while (loopCount_ > 0 && loops_[loopCount_ - 1].start >= at)
            --loopCount_;
        if (loopCount_ == kMaxLoops)
            throw Stop{KST_BAD_OPCODE};
        const PinList entries = list(l);
        loops_[loopCount_++] = {at, exit, 0, entries[0], l,
                                static_cast<std::int32_t>(loadU32(buffer(maskBuffer)))};
    }
    PinLoop& loop = loops_[loopCount_ - 1];
    const PinList entries = list(loop.list);
    while (loop.index < loop.count) {
        if (entries[static_cast<std::size_t>(loop.index) + 1] < 252 && (loop.mask & 1)) {
            pos_ = body;
            return;
        }
        ++loop.index;
        loop.mask >>= 1;
    }
    pos_ = loop.exit;
    --loopCount_;
}

void Frame::pinLoopBack()
{
    if (loopCount_ == 0)
        throw Stop{KST_BAD_OPCODE};
    pos_ = loops_[loopCount_ - 1].start;
    stepAt_ = pos_;
}

std::uint8_t Frame::currentPin(std::uint16_t l) const
{
    int index = 0;
    for (const Frame* f = this; f; f = f->caller_)
        if (f->loopCount_ > 0) {
            index = f->loops_[f->loopCount_ - 1].index;
            break;
        }
    const PinList entries = list(l);
    return entries[static_cast<std::size_t>(std::min(index, static_cast<int>(kPinListSize) - 2)) + 1];
}

int Frame::nestedCall(std::uint16_t fn)
{
    RunState& state = runState();
    if (state.depth >= kMaxCallDepth)
        throw Stop{KST_BAD_OPCODE};
    ++state.depth;
    const int result = runFunctionFrom(fn, this);
    --state.depth;
    return result;
}

void Frame::settle(bool ok) { result_ = ok ? 1 : 0; }

void Frame::execute(std::uint16_t op)
{
    switch (op) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 38: case 39: case 63: case 64: case 65: case 95: case 98: case 113:
        return pinOps(op);
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:
    case 23: case 24: case 25:
        return shiftOps(op);
    case 26: case 27: case 28: case 29: case 30: case 31: case 32: case 33: case 35: case 36: case 62:
    case 71: case 77: case 78: case 79: case 80: case 81: case 114:
        return timedOps(op);
    case 59: case 60: case 66:
        return tableOps(op);
    case 67: case 68: case 69: case 70:
        return waitOps(op);
    case 85: case 86: case 87: case 88: case 90: case 92:
        return optionOps(op);
    case 101: case 102: case 103: case 104: case 105: case 106:
        return memoryOps(op);
    case 107: case 108: case 109: case 110: case 111:
        return fuseOps(op);
    case 37:
        result_ = nestedCall(word());
        return;
    case 74: {
        const std::uint32_t left = loadU32(buffer(dword()));
        const std::uint16_t code = word();
        const std::uint32_t right = loadU32(buffer(dword()));
        return compareJump(compareHolds(code, left, right));
    }
    case 75: {
        const std::uint32_t left = loadU32(buffer(dword()));
        const std::uint16_t code = word();
        const std::uint32_t right = dword();
        return compareJump(compareHolds(code, left, right));
    }
    case 76:
        return compareJump(false);
    case 82:
        result_ = word();
        ended_ = true;
        return;
    case 83: {
        const auto status = static_cast<std::int16_t>(word());
        kernelSubStatusSet(static_cast<std::int16_t>(word()));
        kernelStatusSet(status);
        return;
    }
    case 84:
        return;
    case 93:
        return pinLoop();
    case 94:
        return pinLoopBack();
    case 112: {
        const std::uint16_t text = word();
        const std::uint16_t kind = word();
        if (const char* line = algorithmLogText(text))
            logPrintf(static_cast<LogKind>(kind), "%s", line);
        return;
    }
    default:
        return bufferOps(op);
    }
}

} // namespace programmer::interp
