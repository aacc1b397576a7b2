/*
 * Interprets the code words of one kernel function. The run loop fetches an op word, finds its
 * handler in a table and lets the handler pull its operands, which moves pos_ on to the next op.
 * Malformed code throws Stop, which run() turns into a kernel status and the result 0. Frames are
 * linked to their callers so that a called function can see the caller's pin loop. The op budget
 * and call depth are shared by all frames through one RunState.
 */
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

// One instance for the whole program, so nested calls draw on the same budget.
RunState& runState()
{
    static RunState state;
    return state;
}

Frame::Frame(TKernel& kernel, std::span<const std::uint16_t> code, const Frame* caller)
    : kernel_(kernel), code_(code), caller_(caller)
{
    // Word 0 counts the words after it. A count of 5 in a span of 4 words gives end_ 4 and marks
    // the code truncated.
    const std::size_t words = code.empty() ? 0 : code[0];
    end_ = std::min(code.size(), words + 1);
    truncated_ = code.size() < words + 1;
    // Execution starts behind the count word; empty code stays at 0 and has nothing to run.
    pos_ = std::min<std::size_t>(1, end_);
}

namespace {

// The handler of every op word below kRuntimeOpLimit, by the op table; kNoOp for a number that
// is no op.
constexpr std::uint8_t kNoOp = 0xFF;
// Built at compile time as a direct index from op word to handler, so the run loop needs no
// search.
constexpr auto kHandlerOf = [] {
    std::array<std::uint8_t, kRuntimeOpLimit> of{};
    of.fill(kNoOp);
    for (const RuntimeOpInfo& info : kRuntimeOps)
        of[static_cast<std::size_t>(info.op)] = static_cast<std::uint8_t>(info.handler);
    return of;
}();

} // namespace

// The handler must be a valid one; run() sorts out kNoOp before the cast.
void Frame::execute(RuntimeHandler handler, Op op)
{
    switch (handler) {
    case RuntimeHandler::kPins: return pinOps(op);
    case RuntimeHandler::kShifts: return shiftOps(op);
    case RuntimeHandler::kTimed: return timedOps(op);
    case RuntimeHandler::kBuffers: return bufferOps(op);
    case RuntimeHandler::kTables: return tableOps(op);
    case RuntimeHandler::kWaits: return waitOps(op);
    case RuntimeHandler::kOptions: return optionOps(op);
    case RuntimeHandler::kMemory: return memoryOps(op);
    case RuntimeHandler::kFuses: return fuseOps(op);
    case RuntimeHandler::kCall: return call(op);
    case RuntimeHandler::kCompare: return compare(op);
    case RuntimeHandler::kJump: return jump(op);
    case RuntimeHandler::kExit: return endFunction(op);
    case RuntimeHandler::kStatus: return setStatus(op);
    case RuntimeHandler::kNothing: return nothing(op);
    case RuntimeHandler::kPinLoop: return pinLoop(op);
    case RuntimeHandler::kPinLoopBack: return pinLoopBack(op);
    case RuntimeHandler::kLog: return logText(op);
    }
}

int Frame::run()
{
    RunState& state = runState();
    try {
        while (pos_ < end_ && !ended_) {
            // Counted before the fetch, so code that loops for ever ends once the budget is used
            // up.
            if (++state.executed > state.budget)
                throw Stop{KST_BAD_OPCODE};
            const std::uint16_t op = code_[pos_++];
            const std::uint8_t handler = op < kHandlerOf.size() ? kHandlerOf[op] : kNoOp;
            if (handler == kNoOp)
                throw Stop{KST_BAD_OPCODE};
            execute(static_cast<RuntimeHandler>(handler), static_cast<Op>(op));
            // A result of 0 from whatever op ends the function at once as failed.
            if (result_ == 0)
                return 0;
        }
        // Truncated code may run as long as it reaches an exit op; running off its end is an
        // error.
        if (!ended_ && truncated_)
            throw Stop{KST_BAD_OPCODE};
    } catch (const Stop& stop) {
        // Every Stop thrown while this frame executes an op ends here, so none leaves run().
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
    // The low word comes first, and reading it in its own statement fixes that order: 0x5678 then
    // 0x1234 gives 0x12345678.
    const std::uint32_t low = word();
    return low | static_cast<std::uint32_t>(word()) << 16;
}

std::uint8_t* Frame::buffer(std::uint32_t index)
{
    // A negative count is raised to 0 before the cast; it would otherwise become huge and admit
    // any index.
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
    // The count in element 0 is capped in a copy, so the kernel's own list keeps its length.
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
    // Both bytes pass the range check, so a word that is half outside the data stops the run.
    return static_cast<std::uint16_t>(dataByte(fn, at) | dataByte(fn, at + 1) << 8);
}

std::size_t Frame::target(std::size_t at, std::int16_t off) const
{
    // Offsets count from the position of the offset word itself: at 10 with -4 leads to 6.
    const auto to = static_cast<std::ptrdiff_t>(at) + off;
    // Position 0 is the count word and no target; end_ is allowed and finishes the function.
    if (to < 1 || to > static_cast<std::ptrdiff_t>(end_))
        throw Stop{KST_BAD_OPCODE};
    return static_cast<std::size_t>(to);
}

void Frame::jumpTo(std::size_t to)
{
    // Loops are dropped from the innermost outwards. A loop's start still counts as inside it, its
    // exit does not.
    pos_ = to;
    // A loop is left once the position leaves its body.
    while (loopCount_ > 0 && !(loops_[loopCount_ - 1].start <= to && to < loops_[loopCount_ - 1].exit))
        --loopCount_;
}

void Frame::compareJump(bool holds)
{
    // Noted before word() moves on, because the offset is relative to this place.
    const std::size_t at = pos_;
    const auto off = static_cast<std::int16_t>(word());
    // The jump is taken when the comparison fails, so the words that follow are the branch for a
    // true one.
    if (!holds)
        jumpTo(target(at, off));
}

// Reached both to enter a loop and, through pinLoopBack, to step it. Either way the operands are
// read again, then the entries are advanced to the next usable one. With mask 5 and three entries
// below 252 the body runs for index 0 and 2.
void Frame::pinLoop(Op)
{
    const std::size_t at = pos_ - 1;
    // stepAt_ tells a step from a fresh entry at the same op. An op never sits at position 0, so 0
    // can mean no step.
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
        // Shifted together with the index, so bit 0 belongs to the current entry. The value is
        // signed, so past 32 entries bit 31 goes on deciding.
        loop.mask >>= 1;
    } else {
        const std::size_t exit = target(offAt, off);
        // The exit has to lie behind the loop op, or leaving the loop would run it again.
        if (exit <= at)
            throw Stop{KST_BAD_OPCODE};
        // A jump back to this op leaves its old loop open; dropping it here makes the loop restart
        // instead of piling up.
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
        // Entries of 252 and above are passed over like those whose mask bit is clear.
        if (entries[static_cast<std::size_t>(loop.index) + 1] < 252 && (loop.mask & 1)) {
            pos_ = body;
            return;
        }
        ++loop.index;
        loop.mask >>= 1;
    }
    // Also reached on entry when no entry qualifies, and then the body never runs.
    pos_ = loop.exit;
    --loopCount_;
}

void Frame::pinLoopBack(Op)
{
    if (loopCount_ == 0)
        throw Stop{KST_BAD_OPCODE};
    // Returns to the loop op and not to the body, so that pinLoop does the stepping and the end
    // test.
    pos_ = loops_[loopCount_ - 1].start;
    stepAt_ = pos_;
}

std::uint8_t Frame::currentPin(std::uint16_t l) const
{
    // The innermost open loop of the nearest frame decides, so a function called from a loop body
    // works on the caller's pin. Without a loop the index is 0.
    int index = 0;
    for (const Frame* f = this; f; f = f->caller_)
        if (f->loopCount_ > 0) {
            index = f->loops_[f->loopCount_ - 1].index;
            break;
        }
    const PinList entries = list(l);
    // The index is capped so that the + 1 past the count element stays inside the list.
    return entries[static_cast<std::size_t>(std::min(index, static_cast<int>(kPinListSize) - 2)) + 1];
}

void Frame::call(Op)
{
    const std::uint16_t fn = word();
    RunState& state = runState();
    // Tested before the increment, so a refused call leaves the depth balanced.
    if (state.depth >= kMaxCallDepth)
        throw Stop{KST_BAD_OPCODE};
    ++state.depth;
    // The callee's result becomes this frame's, so a callee that returns 0 ends the caller too.
    result_ = runFunctionFrom(fn, this);
    --state.depth;
}

void Frame::settle(bool ok) { result_ = ok ? 1 : 0; }

void Frame::compare(Op op)
{
    const std::uint32_t left = loadU32(buffer(dword()));
    const std::uint16_t code = word();
    const std::uint32_t right = op == Op::kCmp ? loadU32(buffer(dword())) : dword();
    compareJump(compareHolds(code, left, right));
}

// An unconditional jump is a comparison that never holds.
void Frame::jump(Op) { compareJump(false); }

void Frame::endFunction(Op)
{
    // An exit value of 0 makes run() report failure.
    result_ = word();
    ended_ = true;
}

void Frame::setStatus(Op)
{
    const auto status = static_cast<std::int16_t>(word());
    // The status word stands first in the code, so it is read before this one although it is set
    // last.
    kernelSubStatusSet(static_cast<std::int16_t>(word()));
    kernelStatusSet(status);
}

void Frame::logText(Op)
{
    const std::uint16_t text = word();
    const std::uint16_t kind = word();
    // A number without a text logs nothing. The text goes through "%s", so percent signs in it are
    // printed as they are.
    if (const char* line = algorithmLogText(text))
        logPrintf(static_cast<LogKind>(kind), "%s", line);
}

} // namespace programmer::interp
