/*
 * Finds a function of the current kernel by index and runs it by kind: through a Frame, through
 * the built-in table, or as a resident start. Nested calls enter at runFunctionFrom with the
 * calling frame, which lets the callee look up the caller's loop pins. The entry points share one
 * RunState holding the instruction count and budget.
 */
#include "programmer/interpreter/run_function.h"

#include "programmer/commands/functions.h"
#include "programmer/interpreter/frame.h"
#include "programmer/kernel/kernel.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/link_timer.h"

namespace programmer {

namespace interp {

namespace {

int noFunction()
{
    kernelStatusSet(KST_NO_FUNCTION);
    return 0;
}

int interpretFrom(TKernel& kernel, std::span<const std::uint16_t> code, const Frame* caller)
{
    Frame frame(kernel, code, caller);
    return frame.run();
}

} // namespace

int runFunctionFrom(int i, const Frame* caller)
{
    // Nested calls pass here too, so each one clears the status and resets the link time-out.
    kernelStatusSet(KST_OK);
    setLinkTimeout(3);
    TKernel* kernel = currentKernel();
    if (!kernel || i < 0 || i >= kernel->header().functionCount || !kernel->function(i).defined)
        return noFunction();
    const KernelFunction& f = kernel->function(i);
    switch (f.kind) {
    case KFN_INTERPRETED: return interpretFrom(*kernel, f.code, caller);
    case KFN_CFUNCTION: return callCFunction(f.code);
    case KFN_RESIDENT: return startResidentFunction(i) ? 1 : 0;
    default: return noFunction();
    }
}

} // namespace interp

int runFunction(int i)
{
    interp::RunState& state = interp::runState();
    // A run begun while another is active keeps the count, so both draw on the same budget.
    if (state.depth == 0)
        state.executed = 0;
    return interp::runFunctionFrom(i, nullptr);
}

int callCFunction(std::span<const std::uint16_t> code)
{
    TKernel* kernel = currentKernel();
    const std::span<CFunction> table = kernel ? kernel->cFunctions() : std::span<CFunction>{};
    // Tested before the code, so with no table even empty code succeeds.
    if (table.empty())
        return 1;
    if (code.empty() || code[0] >= table.size()) {
        kernelStatusSet(KST_NO_FUNCTION);
        return 0;
    }
    const CFunction entry = table[code[0]];
    return entry ? entry() : 1;
}

int interpretCode(std::span<const std::uint16_t> code)
{
    TKernel* kernel = currentKernel();
    // Unlike runFunction, this path leaves the status word unset when there is no kernel.
    if (!kernel)
        return 0;
    interp::runState().executed = 0;
    return interp::interpretFrom(*kernel, code, nullptr);
}

void setInstructionBudget(std::uint64_t n) { interp::runState().budget = n; }
std::uint64_t instructionBudget() { return interp::runState().budget; }

} // namespace programmer
