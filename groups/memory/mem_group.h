#pragma once
// TMemGroup, the memory device group (family 0) and the base of the EPROM classes: it drives a
// device unit by unit through its kernel functions (a unit is one device address holding
// (width + 7) / 8 bytes), runs the program sequence the operation options steer, verifies at
// several supplies, erases and protects, checks the device at power-on, and moves the memory
// buffer to and from files and projects.
#include "groups/base/device_group.h"
#include "groups/base/operation_modes.h"
#include "groups/memory/mem_cells.h"
#include "groups/options/option_desc.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace buffers {
class TBuffer;
}
namespace programmer {
class TMemDev;
}

namespace groups {

class TMemGroup : public TProgramableDevGroup {
public:
    TMemGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile);

    void releaseResources() override;
    void loadFile() override;
    void saveFile() override;
    void loadProjectData(std::istream& in) override;
    void saveProjectData(std::ostream& out) override;
    void editBuffer() override;
    void editSecondBuffer() override {}
    int readDevice() override;
    int programDevice() override;
    void autoIncrementText(std::string& text) override;
    int verifyDevice() override;
    int compareDevice() override;
    int eraseDevice() override;
    int secureDevice() override;
    void operationOptionsDialog() override;
    void configurationDialog() override;
    int powerOnCheck() override;
    void powerOff() override;
    // The unit loop over the option range with the device's width.
    int doOperation(int mode, const char* message) override;
    // Takes a project's blocks, then clamps number fields 0 to 5 to this device's limits.
    int restoreGroupBlocks(const programmer::OptionRecordT& options, const programmer::OptionRecordT& config,
                           const buffers::FileIOOptionsT& files) override;

    // Verifies at the bound verify supplies, or at the nominal one moved by radio 0; the
    // nominal supply is back afterwards, after a failure too.
    virtual int verifyAtVoltages();
    // Clears the flagged kernel buffers, points _BUF_Address at the lower of the range options
    // and writes the mode (compare as read) to _BUF_Mode.
    virtual void setMode(int mode);
    // Runs mode over units start to end (either order) of buffer.
    virtual int runUnitLoop(int mode, const char* message, buffers::TBuffer& buffer, std::uint32_t start,
                            std::uint32_t end, std::int16_t width);
    virtual int eraseChip();
    virtual int protectChip();
    // 1: the memory class checks no codes.
    virtual int checkID() { return 1; }

    // setMode, then the power-on check unless the socket is powered already.
    int beginOperation(int mode);
    // Bytes of units start to end (either order).
    static std::uint64_t rangeBytes(std::uint32_t start, std::uint32_t end, std::uint32_t unitBytes);
    // The bytes one step of the loop moves: a hundredth of the range in whole units, at least one
    // unit, at most 2048 bytes rounded down to whole units.
    static std::uint32_t blockSize(std::uint32_t start, std::uint32_t end, std::uint32_t unitBytes);
    // The failure line of mode and, unless the options omit them, the expected and device bytes.
    void reportFailure(int mode, const std::uint8_t* expected, const std::uint8_t* device, int count);
    // Logs one compare difference; answers whether the line filled the log's page.
    int logDifference(std::uint32_t address, const std::uint8_t* device, const std::uint8_t* buffer, int count);

    // The operation-option layout with this device's limits.
    const OptCfigDescT& optionDesc() const { return optionDesc_; }

protected:
    void bindNames() override;
    void install() override;

    // A stop line: the address in hex unsigned and in decimal as a signed 32-bit number.
    static void logStopLine(int slot, std::uint32_t address);

    // The memory device-code object (null before binding).
    const programmer::TMemDev* memDevice() const;
    // Number fields 0 to 5 of the current block's operation options.
    std::uint32_t& startAddress() const { return options().num[0]; }
    std::uint32_t& endAddress() const { return options().num[1]; }
    std::uint32_t& bufferSize() const { return options().num[2]; }
    std::uint32_t& autoIncStart() const { return options().num[3]; }
    std::uint32_t& autoIncEnd() const { return options().num[4]; }
    std::uint32_t& autoIncStep() const { return options().num[5]; }
    // The byte sum of the device's buffer bytes into the device view.
    void updateChecksum() const;
    // The program sequence's erase of a device found not blank: the kernel erase, when the family
    // has one, after "Erasing..." (1 without one).
    virtual int eraseBeforeProgram();
    // The checksum once the auto-increment advanced the buffer.
    virtual void checksumAfterIncrement() { updateChecksum(); }
    // The cells this group bound while it is built; the module's once it is current.
    MemCells& ownCells() { return cells_; }

private:
    // The limits of number fields 0 to 5 for this device.
    void setLimits();
    void clampNumbers() const;

    std::array<OptNumFieldT, 6> numFields_{};
    OptCfigDescT optionDesc_{};
    MemCells cells_;
};

std::unique_ptr<TProgramableDevGroup> makeMemGroup(const programmer::DevRecordT& device,
                                                   std::unique_ptr<framework::TResourceFile> familyFile);

} // namespace groups
