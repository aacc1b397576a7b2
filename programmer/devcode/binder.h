#pragma once
// What the link chain of a device-code object needs of the kernel it binds into. The chain
// calls nothing else; the kernel's binding step and the code generator implement it.
#include "framework/streams/streamable.h"
#include "programmer/records/kernel_header.h"

#include <cstdint>
#include <memory>
#include <string>

namespace programmer {

class TPinCode;
class TVar;

// Type indices of the code-object keys.
enum CodeObjectType : int {
    kCodeDev = 0,
    kCodeFamily = 1,
    kCodePins = 2,
    kCodeFuse = 3,
    kCodeWave = 4,
    kCodeNoConnect = 5,
    kCodePofLayout = 6,
    kCodeXilinx = 7,
};

class KernelBinder {
public:
    virtual ~KernelBinder() = default;

    // The header of the kernel bound into: its counts bound every index the chain hands over.
    virtual const KernelHeaderT& header() const = 0;
    // The family file's name, for refusal texts.
    virtual std::string familyFileName() const = 0;

    // The object stored under the key of (type, id); null when the file has no such key, or
    // null with the reason in error when it is there but cannot be read.
    virtual std::unique_ptr<framework::TStreamable> loadCodeObject(int type, std::int16_t id, std::string& error) = 0;
    virtual bool buildPinTables(const TPinCode& pins, std::string& error) = 0;
    // The family code keeps the variable; the kernel table points at it.
    virtual void bindVariable(int index, TVar* variable) = 0;
    virtual bool compileFunction(int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                                 std::string& error) = 0;
    virtual void setOptionBlock(const OptionBlockT& block) = 0;
    virtual void setConfigBlock(const OptionRecordT& block) = 0;
    // Compiles a fuse-code (F) object.
    virtual bool compileFuseCode(framework::TStreamable& fuseCode, std::string& error) = 0;
};

} // namespace programmer
