#pragma once
// Builds the common objects of a family file: "Version", "Kernel" (raw until its class
// exists), "VarName" and "DefineName".
#include "framework/streams/resource_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// The 240-byte kernel header: six i16 table sizes, 16 spare bytes, the 212-byte option block.
struct KernelFields {
    std::int16_t vars = 0, buffers = 0, lists = 0, pins = 0, functions = 0, cfuns = 0;
    std::array<std::uint8_t, 16> spare{};
    std::array<std::uint8_t, 212> options{};
};

class FamilyWriter {
public:
    void setVersion(std::uint16_t v) { version_ = v; }
    void setKernel(const KernelFields& k) { kernel_ = k; }
    // False for a name of 15 or more characters.
    bool addVarName(const std::string& name, std::string& error);
    // False for a name over 49 characters.
    bool addDefine(const std::string& name, std::int16_t value, std::string& error);
    bool hasVarNames() const { return !varNames_.empty(); }
    bool hasDefines() const { return !defines_.empty(); }
    // Writes only what was given.
    bool writeTo(framework::TResourceFile& file, std::string& error) const;

private:
    std::optional<std::uint16_t> version_;
    std::optional<KernelFields> kernel_;
    std::vector<std::string> varNames_;
    std::vector<std::pair<std::string, std::int16_t>> defines_;
};

std::vector<std::uint8_t> kernelBytes(const KernelFields& k);

} // namespace tools
