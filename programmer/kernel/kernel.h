#pragma once
// The algorithm kernel of the current device: the header that sizes its tables, the tables the
// binding step and the code generator fill, and the device-code object bound to it. Tables are
// sized once on read and never move, so binders may keep pointers to their cells.
#include "framework/streams/streamable.h"
#include "programmer/records/function_kind.h"
#include "programmer/records/kernel_header.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace framework {
class TResourceFile;
}

namespace buffers {
class TBuffer;
}

namespace programmer {

class TDev;
class TVar;

inline constexpr std::size_t kKernelBufferSize = 32;
inline constexpr std::size_t kPinListSize = 48; // byte count, then up to 47 pin bytes

using PinList = std::array<std::uint8_t, kPinListSize>;

// One entry of the C-function table the device group owns: a built-in function of the family.
using CFunction = int (*)(); // its result, as a run-time result

// The fuse buffer a logic family hands the kernel for the buffer ops of its algorithms.
// Records are addressed by row and column of its program buffer; a record outside it reads
// nothing and takes nothing.
class KernelAuxBuffer {
public:
    virtual ~KernelAuxBuffer() = default;
    // Copies at most out.size() data bytes of the record; answers how many were copied.
    virtual std::size_t readRecordData(std::uint16_t row, std::uint16_t column, std::span<std::uint8_t> out) = 0;
    // The record's data bytes from the first bytes of data; its code, used and mask bytes stay.
    virtual void writeRecordData(std::uint16_t row, std::uint16_t column, std::span<const std::uint8_t> data) = 0;
    // Selects fuse code number code and prepares its program buffer.
    virtual void selectFuseCode(std::uint16_t code) = 0;
};

struct KernelFunction {
    std::vector<std::uint16_t> code; // compiled run-time words
    bool defined = false;
    std::int32_t kind = KFN_INTERPRETED;
    std::uint16_t length = 0;
};

class TKernel : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TKernel";
    TKernel() = default;
    explicit TKernel(const KernelHeaderT& header);
    // Unlinks and deletes the bound device-code object, then frees every table.
    ~TKernel() override;
    TKernel(const TKernel&) = delete;
    TKernel& operator=(const TKernel&) = delete;

    const char* streamableName() const override { return kStreamName; }
    // Refuses a short object and negative table sizes; the object is then to be discarded.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    KernelHeaderT& header() { return header_; }
    const KernelHeaderT& header() const { return header_; }

    // The tables; the index is the caller's to keep inside them.
    TVar*& variable(int i) { return variables_[static_cast<std::size_t>(i)]; }
    std::uint8_t* buffer(int i) { return buffers_.data() + kKernelBufferSize * static_cast<std::size_t>(i); }
    std::uint8_t& clearFlag(int i) { return clearFlags_[static_cast<std::size_t>(i)]; }
    PinList& pinList(int i) { return pinLists_[static_cast<std::size_t>(i)]; }
    std::uint8_t& singlePin(int i) { return singlePins_[static_cast<std::size_t>(i)]; }
    KernelFunction& function(int i) { return functions_[static_cast<std::size_t>(i)]; }
    const KernelFunction& function(int i) const { return functions_[static_cast<std::size_t>(i)]; }

    void clearFlaggedBuffers();
    // The tables as read leaves them: empty, every clear flag set, no configuration block or
    // image chosen.
    void clearTables()
    {
        allocateTables();
        configImage_ = 0;
    }

    // The device's configuration block, when it has one.
    std::optional<OptionRecordT>& configBlock() { return config_; }
    // The built-in configuration image the device's code selected (0 until it selects one).
    std::uint16_t& configImage() { return configImage_; }
    // Takes ownership of the device-code object; the destructor unlinks it.
    void bindDevice(std::unique_ptr<TDev> device);
    TDev* device() const { return device_.get(); }

    // What binding remembers: the family file the device came from and the group's C-function
    // table; and the fuse buffer the group attaches afterwards (none after read).
    void setFamilyFile(const framework::TResourceFile* file) { familyFile_ = file; }
    const framework::TResourceFile* familyFile() const { return familyFile_; }
    void setCFunctions(std::span<CFunction> table) { cFunctions_ = table; }
    std::span<CFunction> cFunctions() const { return cFunctions_; }
    void setAuxBuffer(KernelAuxBuffer* buffer) { auxBuffer_ = buffer; }
    KernelAuxBuffer* auxBuffer() const { return auxBuffer_; }
    // The device memory buffer the group attaches, with the unit width in bytes given at binding
    // (none after read; a width below 1 counts as 1).
    void setMemoryBuffer(buffers::TBuffer* buffer, int unitWidth)
    {
        memory_ = buffer;
        unitWidth_ = unitWidth < 1 ? 1 : unitWidth;
    }
    buffers::TBuffer* memoryBuffer() const { return memory_; }
    int memoryUnitWidth() const { return unitWidth_; }

private:
    void allocateTables();

    KernelHeaderT header_;
    std::vector<TVar*> variables_;
    std::vector<std::uint8_t> buffers_;
    std::vector<std::uint8_t> clearFlags_;
    std::vector<PinList> pinLists_;
    std::vector<std::uint8_t> singlePins_;
    std::vector<KernelFunction> functions_;
    std::optional<OptionRecordT> config_;
    std::uint16_t configImage_ = 0;
    std::unique_ptr<TDev> device_;
    const framework::TResourceFile* familyFile_ = nullptr;
    std::span<CFunction> cFunctions_;
    KernelAuxBuffer* auxBuffer_ = nullptr;
    buffers::TBuffer* memory_ = nullptr;
    int unitWidth_ = 1;
};

// The current kernel (module state). Installing one destroys the one before and forgets the
// supply levels the DAC shadow remembers; null leaves none.
void installKernel(std::unique_ptr<TKernel> kernel);
TKernel* currentKernel();

// Accessors on the current kernel; the index is not checked.
TVar* kernelVariable(int i);
std::uint8_t* kernelBuffer(int i);
const std::uint16_t* kernelCode(int i); // null when the function is not defined
std::int32_t kernelKind(int i);
std::uint16_t kernelCodeLength(int i);
// Zeroes every buffer of the current kernel whose clear flag is set.
void clearFlaggedBuffers();

void registerKernelClass();

} // namespace programmer
