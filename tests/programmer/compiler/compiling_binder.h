#pragma once
// A stand-in for the kernel's binding step with the real compile step: code objects come from
// a family file by their keys, variables and pins are placed into a kernel of the family's
// header (pin byte = socket line x 2), and every function is compiled into it.
#include "framework/streams/resource_file.h"
#include "programmer/compiler/compile_function.h"
#include "programmer/devcode/binder.h"
#include "programmer/devcode/pin_code.h"
#include "programmer/devcode/var.h"
#include "programmer/family/code_key.h"

#include <string>

namespace linktest {

class CompilingBinder final : public programmer::KernelBinder {
public:
    CompilingBinder(const framework::TResourceFile& file, std::string fileName, const programmer::KernelHeaderT& header)
        : file_(file), fileName_(std::move(fileName)), kernel(header)
    {
    }

    const programmer::KernelHeaderT& header() const override { return kernel.header(); }
    std::string familyFileName() const override { return fileName_; }

    std::unique_ptr<framework::TStreamable> loadCodeObject(int type, std::int16_t id, std::string& error) override
    {
        const std::string key = programmer::makeCodeKey(type, id).value_or("?");
        return file_.has(key) ? file_.get(key, &error) : nullptr;
    }

    bool buildPinTables(const programmer::TPinCode& pins, std::string& error) override
    {
        const auto pinByte = [&](std::uint8_t pin) {
            return pin == programmer::kPlaceholderPin ? pin : static_cast<std::uint8_t>(2 * (pins.lineOffset() + pin));
        };
        for (const auto& group : pins.groups()) {
            if (group.listIndex < 0 || group.listIndex >= kernel.header().listCount) {
                error = "pin list " + std::to_string(group.listIndex) + " outside the kernel";
                return false;
            }
            auto& list = kernel.pinList(group.listIndex);
            list[0] = static_cast<std::uint8_t>(group.pins.size());
            for (std::size_t i = 0; i < group.pins.size(); ++i)
                list[i + 1] = pinByte(group.pins[i]);
        }
        for (const auto& single : pins.singles()) {
            if (single.index < 0 || single.index >= kernel.header().pinCount) {
                error = "single pin " + std::to_string(single.index) + " outside the kernel";
                return false;
            }
            kernel.singlePin(single.index) = pinByte(single.pin);
        }
        return true;
    }

    void bindVariable(int index, programmer::TVar* variable) override { kernel.variable(index) = variable; }

    bool compileFunction(int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                         std::string& error) override
    {
        const auto result = programmer::compileFunction(kernel, index, bytes, length, kind);
        if (!result.ok)
            error = result.text();
        return result.ok;
    }

    void setOptionBlock(const programmer::OptionBlockT&) override {}
    void setConfigBlock(const programmer::OptionRecordT&) override {}
    bool compileFuseCode(framework::TStreamable&, std::string&) override { return true; }

private:
    const framework::TResourceFile& file_;
    std::string fileName_;

public:
    programmer::TKernel kernel;
};

} // namespace linktest
