#pragma once
// Loading the objects a device-code object names, each checked for its class, with the
// refusal texts the caller shows in an error box.
#include "framework/streams/streamable.h"
#include "programmer/devcode/binder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace programmer {

// Texts of a refused device: key and family file name; family file name and "key, reason".
inline constexpr const char* kObjectNotFoundText = "Device code object %s not found in %s !";
inline constexpr const char* kDeviceDataErrorText = "Device data error in %s : %s !";

// Class names of the objects whose classes live with the fuse, POF and Xilinx data.
inline constexpr const char* kFuseCodeClass = "TFuseCode";
inline constexpr const char* kPofLayoutClass = "TPOFCoreCode";
inline constexpr const char* kXilinxDataClass = "TXilinxAddrData";

class LinkChain {
public:
    explicit LinkChain(KernelBinder& binder) : binder_(binder) {}

    KernelBinder& binder() { return binder_; }
    const KernelHeaderT& header() const { return binder_.header(); }

    // The object of (type, id) if it is of class T; else null, the chain refused.
    template <class T>
    std::unique_ptr<T> load(int type, std::uint16_t id)
    {
        auto obj = loadAny(type, id);
        if (!obj)
            return nullptr;
        if (auto* typed = dynamic_cast<T*>(obj.get())) {
            obj.release();
            return std::unique_ptr<T>(typed);
        }
        wrongClass(type, id, obj->streamableName(), T::kStreamName);
        return nullptr;
    }
    // The object of (type, id) if its registered name is className.
    std::unique_ptr<framework::TStreamable> loadNamed(int type, std::uint16_t id, const char* className);

    // Refuses the device for the object of (type, id); always false.
    bool refuse(int type, std::uint16_t id, std::string_view reason);
    // Refuses for an index at or past a header count.
    bool checkIndex(int type, std::uint16_t id, const char* what, int index, std::int16_t count);

    const std::string& error() const { return error_; }

private:
    std::unique_ptr<framework::TStreamable> loadAny(int type, std::uint16_t id);
    void wrongClass(int type, std::uint16_t id, const char* found, const char* wanted);

    KernelBinder& binder_;
    std::string error_;
};

// The key of (type, id) as the family file spells it.
std::string codeKey(int type, std::uint16_t id);

} // namespace programmer
