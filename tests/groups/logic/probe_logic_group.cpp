/*
 * Stands in for a device family so that tests can steer a logic group and watch which functions it
 * runs. Tests fill the static lists, the factory builds the group through makeProbeLogic, and the
 * binder ties each requested function to a small C function that logs its name and mode. Commands
 * then arrive at doOperation, which powers the socket through the base class and takes the next
 * scripted answer. The lists are shared by every instance, so reset() has to run between tests,
 * and the function and verify cell lists must be set before the group is built.
 */
#include "probe_logic_group.h"

#include "buffers/buffer.h"
#include "buffers/vectors.h"
#include "programmer/devcode/var.h"
#include "programmer/interpreter/bit_ops.h"
#include "services/operator_services.h"

#include <array>

namespace logictest {

using namespace groups;

// Static because the factory creates the group: a test has no instance to configure until binding
// is over.
std::map<int, std::deque<ProbeLogicGroup::Answer>> ProbeLogicGroup::script;
std::vector<StdFunction> ProbeLogicGroup::functions;
std::vector<std::string> ProbeLogicGroup::verifyCells;
std::vector<std::int32_t> ProbeLogicGroup::supplies;

namespace {

constexpr std::array<StdFunction, 8> kFunctions = {FUN_POWERON, FUN_DEVINIT, FUN_LOAD,  FUN_PROGRAM,
                                                   FUN_DEVRESET, FUN_POWEROFF, FUN_ERASE, FUN_SECU};
constexpr std::array<const char*, 8> kCFunctionNames = {"_CFUN_POWERON",  "_CFUN_DEVINIT",  "_CFUN_LOAD",
                                                        "_CFUN_PROGRAM",  "_CFUN_DEVRESET", "_CFUN_POWEROFF",
                                                        "_CFUN_ERASE",    "_CFUN_SECU"};

// The function takes no argument that could tell which one was called, so the index is a template
// parameter and each entry gets its own instance.
template <std::size_t I>
int logged()
{
    const std::uint8_t* mode = logicCells().mode;
    // The + 5 skips the prefix of the table's name, leaving for example "DEVINIT". An unbound mode
    // cell prints as 0.
    logPrintf(LogKind::Notice, "%s %u", stdFunctionNames[kFunctions[I]] + 5, mode ? programmer::loadU32(mode) : 0u);
    return 1;
}

// Expands the indices 0 to 7 into {logged<0>, ..., logged<7>}.
template <std::size_t... I>
constexpr std::array<programmer::CFunction, sizeof...(I)> cFunctions(std::index_sequence<I...>)
{
    return {logged<I>...};
}

} // namespace

void ProbeLogicGroup::reset()
{
    script.clear();
    functions.assign(kFunctions.begin(), kFunctions.end());
    verifyCells.clear();
    supplies.clear();
}

void ProbeLogicGroup::bindNames()
{
    ownCells().mode = bindBuffer("_BUF_Mode", Need::Required);
    ownCells().vcc = bindKernelVariable("_VAR_VCC", Need::Required);
    // The slot follows the position in the list, not the digit in the name. A cell the family
    // lacks is skipped and its slot stays as it was.
    for (std::size_t k = 0; k < verifyCells.size(); ++k)
        if (programmer::TVar* var = bindKernelVariable(verifyCells[k].c_str(), Need::Optional))
            ownBindings().verifyVccCells[k] = &var->parameter;
    for (StdFunction f : functions)
        bindFunction(f);
    // The C functions are bound whatever the function list holds; only the kernel functions above
    // can be left out.
    const auto table = cFunctions(std::make_index_sequence<kFunctions.size()>{});
    for (std::size_t i = 0; i < table.size(); ++i)
        bindCFunction(kCFunctionNames[i], table[i]);
}

void ProbeLogicGroup::install()
{
    TLogicGroup::install();
    // The vector list keeps a plain pointer to this store, so the store is made first and must
    // live as long as the list.
    vectorStore_ = std::make_unique<buffers::TBuffer>(0x4000, 16);
    vectors_ = std::make_unique<buffers::TVectors>(static_cast<std::int16_t>(pinCount()), vectorStore_.get());
}

void ProbeLogicGroup::addVectors(const std::vector<std::string>& records)
{
    for (const std::string& r : records)
        vectors_->append(r);
}

// Logs the title and records the supply before powering up, so both are there even when
// beginOperation fails. That failure returns 0 and leaves the script untouched.
int ProbeLogicGroup::doOperation(int mode, const char* message)
{
    logPrintf(LogKind::Detail, "%s", message);
    supplies.push_back(logicCells().vcc->parameter);
    if (!beginOperation(mode))
        return 0;
    // Indexing creates an empty queue for an unscripted mode, which then counts as success.
    std::deque<Answer>& answers = script[mode];
    if (answers.empty())
        return 1;
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer.dataFound)
        deviceBlank_ = 0;
    return answer.result;
}

std::unique_ptr<TProgramableDevGroup> makeProbeLogic(const programmer::DevRecordT& device,
                                                     std::unique_ptr<framework::TResourceFile> familyFile)
{
    return std::make_unique<ProbeLogicGroup>(device, std::move(familyFile));
}

} // namespace logictest
