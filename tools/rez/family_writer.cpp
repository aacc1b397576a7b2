#include "tools/rez/family_writer.h"

#include "framework/streams/opstream.h"
#include "programmer/family/defined_name.h"
#include "programmer/family/var_name.h"
#include "programmer/family/version.h"
#include "programmer/kernel/kernel.h"

namespace tools {

bool FamilyWriter::addVarName(const std::string& name, std::string& error)
{
    if (name.size() >= programmer::kMaxVarName) {
        error = "variable name \"" + name + "\" has " + std::to_string(name.size()) + " characters, more than 14";
        return false;
    }
    if (varNames_.size() == programmer::kMaxVarNames) {
        error = "more than " + std::to_string(programmer::kMaxVarNames) + " variable names";
        return false;
    }
    varNames_.push_back(name);
    return true;
}

bool FamilyWriter::addDefine(const std::string& name, std::int16_t value, std::string& error)
{
    if (name.size() > programmer::kMaxDefinedName) {
        error = "defined name \"" + name + "\" longer than 49 characters";
        return false;
    }
    defines_.emplace_back(name, value);
    return true;
}

bool FamilyWriter::writeTo(framework::TResourceFile& file, std::string& error) const
{
    if (version_ && !file.put(programmer::TVersion(*version_), "Version", &error))
        return false;
    if (kernel_ && !file.put(programmer::TKernel(*kernel_), "Kernel", &error))
        return false;
    if (!varNames_.empty() && !file.put(programmer::TVarName(varNames_), "VarName", &error))
        return false;
    if (!defines_.empty()) {
        programmer::TDNCol dictionary;
        for (const auto& [name, value] : defines_)
            if (dictionary.insertOwned(std::make_unique<programmer::TDN>(name, value)) < 0) {
                error = "defined name \"" + name + "\" given twice";
                return false;
            }
        if (!file.put(dictionary, "DefineName", &error))
            return false;
    }
    return true;
}

} // namespace tools
