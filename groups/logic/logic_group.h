#pragma once
// TLogicGroup, the base of the programmable-logic groups: the program sequence the logic option
// bits steer, erase, secure, read and verify over the family's doOperation, verification at
// several supplies, and the function test, which applies the device's test vectors at the
// nominal supply or at a low and a high one. The derived classes own how a whole device is
// walked (doOperation) and make the vector list and the fuse buffer.
#include "groups/base/device_group.h"
#include "groups/base/operation_modes.h"
#include "groups/logic/logic_cells.h"

#include <cstdint>
#include <memory>
#include <string>

namespace buffers {
class TBuffer;
class TFuseMapBuffer;
class TVectors;
} // namespace buffers
namespace programmer {
struct OptionRecordT;
}

namespace groups {

class TLogicGroup : public TProgramableDevGroup {
public:
    ~TLogicGroup() override;

    void editVectors() override;
    void editEField() override {}
    int readDevice() override;
    int programDevice() override;
    int verifyDevice() override;
    int eraseDevice() override;
    int secureDevice() override;
    int functionTest() override;
    int powerOnCheck() override;
    void powerOff() override;

    // Verifies at the bound verify supplies in order, or once at the nominal supply when none is
    // bound; the nominal supply is back afterwards, after a failure too.
    virtual int verifyAtVoltages();
    // DEVINIT, ERASE, DEVRESET in the erase mode; 1 when the first two succeeded.
    virtual int eraseChip();
    // The same with SECU in the protect mode.
    virtual int secureChip();
    // The vectors at the supplies radio 0 chooses; 0 after a failing vector, a cancel, an
    // over-current or a link failure.
    virtual int runFunctionTest();
    // Clears the flagged kernel buffers and writes the mode to the mode cell.
    virtual void setMode(int mode);

    // setMode, then the power-on check unless the socket is powered already.
    int beginOperation(int mode);
    // One pass over the vector list titled text; 0 after a link failure, a cancel or any
    // failing vector (after the "Total" line).
    int runVectors(const std::string& text);

    buffers::TVectors* vectors() const { return vectors_.get(); }
    buffers::TFuseMapBuffer* fuseBuffer() const { return fuseBuffer_.get(); }
    buffers::TBuffer* eFieldArray() const { return eFieldArray_.get(); }
    int userBreak() const { return userBreak_; }

protected:
    TLogicGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile);

    void install() override;
    void releaseResources() override;

    // The device's pin count (0 without a pin code).
    int pinCount() const;
    // The device view's checksum: the fuse sum of the device buffer, and of the E-field array
    // when there is one.
    void updateChecksum() const;
    // The cells this group bound while it is built; the module's once it is current.
    LogicCells& ownCells() { return cells_; }

    std::unique_ptr<buffers::TBuffer> vectorStore_;
    std::unique_ptr<buffers::TVectors> vectors_;
    std::unique_ptr<buffers::TFuseMapBuffer> fuseBuffer_;
    std::unique_ptr<buffers::TFuseMapBuffer> eFieldBuffer_; // null: none
    std::unique_ptr<buffers::TBuffer> eFieldArray_;         // null: none

private:
    // The insertion test of a power-up while no check of this command was done; Ignore makes
    // it done. False after Abort.
    bool insertionChecked();
    // One function-test pass at supply: the device supply on, the over-current test, the drive
    // level and the vectors.
    int functionPass(std::int32_t supply, bool switchOn);

    LogicCells cells_;
};

} // namespace groups
