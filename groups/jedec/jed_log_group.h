#pragma once
// TJedLogGroup, the group of the plain JEDEC logic family (19) and the base of the other JEDEC
// families: the fuse array (the device buffer, one byte per fuse) and its program records, walked
// row by row through the JEDEC cells for blank check, read, program and verify; JEDEC files and
// project data; the fuse editor.
#include "groups/logic/logic_group.h"

#include <cstdint>
#include <memory>

namespace buffers {
class FileIO;
class TFuseBuffer;
struct FileIOOptionsT;
} // namespace buffers
namespace programmer {
class TLogDev;
}

namespace groups {

class TJedLogGroup : public TLogicGroup {
public:
    static constexpr std::int16_t kFamilyIndex = 19;

    TJedLogGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile);

    void loadFile() override;
    void saveFile() override;
    void loadProjectData(std::istream& in) override;
    void saveProjectData(std::ostream& out) override;
    void editBuffer() override;
    // DEVINIT, the walk of mode over the fuse buffer, DEVRESET; 1 when the walk ran and found
    // nothing wrong.
    int doOperation(int mode, const char* message) override;

    // The row-by-row walk of mode over the used records of fuses; pass tells the comparison's
    // verdict. 0 after a failing kernel function or a cancel.
    int runFuseLoop(int mode, const char* message, buffers::TFuseBuffer& fuses, int& pass);

protected:
    void bindNames() override;
    void install() override;

    // The logic device-code object (null before binding or for another kind).
    const programmer::TLogDev* logDevice() const;
    std::uint32_t blankIsFF() const;

private:
    // A JEDEC transfer of the group's arrays and vectors with these file options.
    buffers::FileIO jedecTransfer(buffers::FileIOOptionsT& options) const;
    // The checksum and vector count into the device view, then its redraw.
    void showData() const;
};

std::unique_ptr<TProgramableDevGroup> makeJedLogGroup(const programmer::DevRecordT& device,
                                                      std::unique_ptr<framework::TResourceFile> familyFile);

} // namespace groups
