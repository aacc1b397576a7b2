#include "probe_group.h"

#include "groups/options/option_layouts.h"
#include "programmer/interpreter/run_function.h"
#include "services/operator_services.h"

namespace probe {

Names ProbeGroup::names;
std::vector<std::string> ProbeGroup::events;

namespace {
int built = 0;
} // namespace

void ProbeGroup::reset()
{
    names = {};
    events.clear();
    built = 0;
}

ProbeGroup::ProbeGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile)
    : TProgramableDevGroup(device, std::move(familyFile)), number_(++built)
{
    optionLayout_ = &groups::memOptDesc;
    if (names.configLayout)
        configLayout_ = &groups::memCfgDesc;
}

void ProbeGroup::bindNames()
{
    events.push_back("bind " + std::to_string(number_));
    for (groups::StdFunction f : names.functions)
        bindFunction(f);
    for (const auto& name : names.requiredBuffers)
        buffers_[name] = bindBuffer(name.c_str(), Need::Required);
    for (const auto& name : names.optionalBuffers)
        buffers_[name] = bindBuffer(name.c_str(), Need::Optional);
    for (const auto& name : names.requiredVariables)
        variables_[name] = bindVariable(name.c_str(), Need::Required);
    for (const auto& name : names.optionalVariables)
        variables_[name] = bindVariable(name.c_str(), Need::Optional);
    const programmer::CFunction functions[] = {postOptionFunction, preConfigFunction, postConfigFunction};
    for (std::size_t i = 0; i < names.cFunctions.size(); ++i)
        bindCFunction(names.cFunctions[i].c_str(), functions[i < std::size(functions) ? i : 0]);
    if (auto it = variables_.find("_VAR_VCC"); it != variables_.end())
        ownBindings().verifyVccCells[0] = it->second;
    operation_ = lookupFunction(names.operation.c_str());
}

void ProbeGroup::install() { events.push_back("install " + std::to_string(number_)); }

void ProbeGroup::releaseResources()
{
    events.push_back("release " + std::to_string(number_));
    TProgramableDevGroup::releaseResources();
}

int ProbeGroup::doOperation(int, const char*) { return programmer::runFunction(operation_); }

std::unique_ptr<groups::TProgramableDevGroup> makeProbe(const programmer::DevRecordT& device,
                                                        std::unique_ptr<framework::TResourceFile> familyFile)
{
    return std::make_unique<ProbeGroup>(device, std::move(familyFile));
}

namespace {

int logged(const char* name)
{
    logPrintf(LogKind::Detail, "%s", name);
    return 1;
}

} // namespace

int postOptionFunction() { return logged("PostOption"); }
int preConfigFunction() { return logged("PreConfig"); }
int postConfigFunction() { return logged("PostConfig"); }

} // namespace probe
