#pragma once
// A stand-in for the kernel's binding step: serves code objects from a family file by their
// keys and records every call of the link chain, in order, as a line of text.
#include "framework/streams/resource_file.h"
#include "programmer/devcode/binder.h"
#include "programmer/devcode/pin_code.h"
#include "programmer/devcode/var.h"
#include "programmer/family/code_key.h"

#include <cstdio>
#include <string>
#include <vector>

namespace linktest {

class RecordingBinder final : public programmer::KernelBinder {
public:
    RecordingBinder(const framework::TResourceFile& file, std::string fileName, const programmer::KernelHeaderT& header)
        : file_(file), fileName_(std::move(fileName)), header_(header)
    {
    }

    const programmer::KernelHeaderT& header() const override { return header_; }
    std::string familyFileName() const override { return fileName_; }

    std::unique_ptr<framework::TStreamable> loadCodeObject(int type, std::int16_t id, std::string& error) override
    {
        const std::string key = programmer::makeCodeKey(type, id).value_or("?");
        calls.push_back("load " + key);
        if (!file_.has(key))
            return nullptr;
        return file_.get(key, &error);
    }

    bool buildPinTables(const programmer::TPinCode& pins, std::string&) override
    {
        calls.push_back("pins " + std::to_string(pins.pinCount()));
        return true;
    }

    void bindVariable(int index, programmer::TVar* variable) override
    {
        calls.push_back("variable " + std::to_string(index) + " = " + std::to_string(variable->value));
    }

    bool compileFunction(int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                         std::string&) override
    {
        std::string line = "compile " + std::to_string(index) + " kind " + std::to_string(kind) + " length " +
                           std::to_string(length) + " :";
        for (std::uint16_t i = 0; i < length; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", bytes[i]);
            line += hex;
        }
        calls.push_back(line);
        return true;
    }

    void setOptionBlock(const programmer::OptionBlockT& block) override
    {
        calls.push_back("options " + std::to_string(block.menuMask));
    }

    void setConfigBlock(const programmer::OptionRecordT& block) override
    {
        calls.push_back("config " + std::to_string(block.checkMask));
    }

    bool compileFuseCode(framework::TStreamable& fuseCode, std::string&) override
    {
        calls.push_back(std::string("fuse ") + fuseCode.streamableName());
        return true;
    }

    std::vector<std::string> calls;

private:
    const framework::TResourceFile& file_;
    std::string fileName_;
    programmer::KernelHeaderT header_;
};

} // namespace linktest
