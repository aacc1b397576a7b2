#pragma once
// Builds the common objects of a family file: "Version", "Kernel", "VarName" and "DefineName".
#include "framework/streams/resource_file.h"
#include "programmer/records/kernel_header.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

class FamilyWriter {
public:
    void setVersion(std::uint16_t v) { version_ = v; }
    void setKernel(const programmer::KernelHeaderT& k) { kernel_ = k; }
    // False for a name of 15 or more characters, or past the 32767 the count holds.
    bool addVarName(const std::string& name, std::string& error);
    // False for a name over 49 characters.
    bool addDefine(const std::string& name, std::int16_t value, std::string& error);
    bool hasVarNames() const { return !varNames_.empty(); }
    bool hasDefines() const { return !defines_.empty(); }
    // Writes only what was given.
    bool writeTo(framework::TResourceFile& file, std::string& error) const;

private:
    std::optional<std::uint16_t> version_;
    std::optional<programmer::KernelHeaderT> kernel_;
    std::vector<std::string> varNames_;
    std::vector<std::pair<std::string, std::int16_t>> defines_;
};

} // namespace tools
