#pragma once
// One running interpreted function: its code, position, result and its own pin loops.
#include "programmer/interpreter/run_function.h"
#include "programmer/kernel/kernel.h"
#include "programmer/records/runtime_ops.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace programmer {

class TVar;

namespace interp {

// Thrown to stop the running function with a status; the frame returns 0.
struct Stop {
    std::int16_t status;
};

struct PinLoop {
    std::size_t start = 0; // position of its pinloop op
    std::size_t exit = 0;  // position after its endpinloop op
    int index = 0;
    int count = 0;
    std::uint16_t list = 0;
    std::int32_t mask = 0; // shifted right with the sign, so entries past bit 31 repeat it
};

inline constexpr std::size_t kMaxLoops = 32;

using Op = RuntimeOp;

// A byte operand: the low byte of its word.
inline std::uint8_t byteOf(std::uint16_t w) { return static_cast<std::uint8_t>(w); }

class Frame {
public:
    Frame(TKernel& kernel, std::span<const std::uint16_t> code, const Frame* caller);
    int run();

    // The entry of list l at the innermost active loop's index, looking through the callers;
    // index 0 outside any loop.
    std::uint8_t currentPin(std::uint16_t l) const;

private:
    // Carries out op by its handler in the op table.
    void execute(RuntimeHandler handler, Op op);

    // Operand reads: a read past the code stops the function with status 3.
    std::uint16_t word();
    std::uint32_t dword();
    std::uint8_t* buffer(std::uint32_t index);
    TVar& variable(std::uint16_t index);
    // A copy of the list with its count clipped to the entries it can hold.
    PinList list(std::uint16_t index, std::uint8_t maxCount = kPinListSize - 1) const;
    std::uint8_t dataByte(std::uint16_t fn, std::size_t at) const;
    std::uint16_t dataU16(std::uint16_t fn, std::size_t at) const;
    // The position of offset word at plus off, kept inside the code.
    std::size_t target(std::size_t at, std::int16_t off) const;
    void jumpTo(std::size_t to);
    void compareJump(bool holds);

    // The handlers, each for the ops the op table gives it.
    void pinOps(Op op);
    void shiftOps(Op op);
    void timedOps(Op op);
    void bufferOps(Op op);
    void tableOps(Op op);
    void waitOps(Op op);
    void optionOps(Op op);
    void memoryOps(Op op);
    void fuseOps(Op op);
    void call(Op);
    void compare(Op op);
    void jump(Op);
    void endFunction(Op);
    void setStatus(Op);
    void nothing(Op) {}
    void pinLoop(Op);
    void pinLoopBack(Op);
    void logText(Op);
    void settle(bool ok);

    TKernel& kernel_;
    std::span<const std::uint16_t> code_;
    const Frame* caller_;
    std::size_t pos_ = 1;
    std::size_t end_ = 1;
    int result_ = 1;
    bool ended_ = false;
    bool truncated_ = false; // fewer words than the count says: the end lies inside an instruction
    std::array<PinLoop, kMaxLoops> loops_{};
    std::size_t loopCount_ = 0;
    std::size_t stepAt_ = 0; // pinloop position that endpinloop or a skip step sent us back to; 0 none
};

// Module counters of the running top-level function.
struct RunState {
    int depth = 0;
    std::uint64_t executed = 0;
    std::uint64_t budget = kDefaultInstructionBudget;
};
RunState& runState();

// runFunction with the frame whose call op called it (null at the top level).
int runFunctionFrom(int i, const Frame* caller);

} // namespace interp
} // namespace programmer
