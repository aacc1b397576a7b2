// Building a plain JEDEC group: its names, and once it is current the device view, the fuse
// array, the vector list and the fuse buffer; its files, project data and fuse editor.
#include "groups/jedec/jed_log_group.h"

#include "buffers/buffer.h"
#include "buffers/fileio.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/fusemap/fuse_code.h"
#include "buffers/vectors.h"
#include "groups/options/current_records.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "services/operator_services.h"

#include <array>
#include <span>

namespace groups {

namespace {

constexpr std::int32_t kVectorStoreBytes = 0x4000;
constexpr std::int32_t kVectorStorePageKB = 16;

constexpr BufferName<LogicCells> kJedecBuffers[] = {
    {"_BUF_PLine", true, &LogicCells::row},         {"_BUF_ILine", true, &LogicCells::column},
    {"_BUF_DataIn", true, &LogicCells::dataIn},     {"_BUF_DataOut", true, &LogicCells::dataOut},
    {"_BUF_DataMask", true, &LogicCells::dataMask}, {"_BUF_Mode", true, &LogicCells::mode},
    {"_BUF_FuseType", true, &LogicCells::fuseType},
};
constexpr VariableName<LogicCells> kJedecVariables[] = {
    {"_VAR_VCC", true, &LogicCells::vcc},
};
constexpr StdFunction kJedecFunctions[] = {
    FUN_POWERON, FUN_DEVINIT, FUN_LOAD, FUN_PROGRAM, FUN_DEVRESET, FUN_POWEROFF, FUN_ERASE, FUN_SECU,
};

// The device's fuse maps, each compiled; none when any is missing or of another kind.
std::vector<buffers::TFuseCode*> fuseMaps(const programmer::TLogDev& dev)
{
    std::vector<buffers::TFuseCode*> codes;
    for (int i = 0; i < dev.fuseCodeCount; ++i) {
        auto* code = dynamic_cast<buffers::TFuseCode*>(dev.fuseCodes[static_cast<std::size_t>(i)].get());
        if (!code || !code->compiled())
            return {};
        codes.push_back(code);
    }
    return codes;
}

} // namespace

TJedLogGroup::TJedLogGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile)
    : TLogicGroup(device, std::move(familyFile))
{
}

const programmer::TLogDev* TJedLogGroup::logDevice() const
{
    return dynamic_cast<const programmer::TLogDev*>(deviceCode());
}

std::uint32_t TJedLogGroup::blankIsFF() const { return logDevice()->blank == 0xFF ? 1 : 0; }

void TJedLogGroup::bindNames()
{
    const programmer::TLogDev* dev = logDevice();
    if (!dev || !dev->pinCode || fuseMaps(*dev).empty()) {
        refuseDevice("not a JEDEC logic device");
        return;
    }
    if (deviceRecord().familyIndex == kFamilyIndex)
        bindNameTables<LogicCells>(kJedecBuffers, kJedecVariables, kJedecFunctions, ownCells());
}

void TJedLogGroup::install()
{
    TLogicGroup::install();
    const programmer::TLogDev& dev = *logDevice();
    newLogDevView(deviceRecord(), deviceCode());
    deviceBuffer().resize(static_cast<std::int32_t>(dev.fuseCount));
    updateChecksum();
    vectorStore_ = std::make_unique<buffers::TBuffer>(kVectorStoreBytes, kVectorStorePageKB);
    vectors_ = std::make_unique<buffers::TVectors>(static_cast<std::int16_t>(pinCount()), vectorStore_.get());
    const std::vector<buffers::TFuseCode*> codes = fuseMaps(dev);
    fuseBuffer_ = std::make_unique<buffers::TFuseMapBuffer>("dvfuse.swp", codes, deviceBuffer());
    programmer::setKernelAuxBuffer(static_cast<buffers::TFuseBuffer*>(fuseBuffer_.get()));
    programmer::setKernelMemBuffer(&deviceBuffer(), 1);
    fuseBuffer_->prepareProgramBuffer();
    fileOptions_ = {};
    fileOptions_.fileName = "*.JED";
    fileOptions_.size = dev.fuseCount;
}

buffers::FileIO TJedLogGroup::jedecTransfer(buffers::FileIOOptionsT& options) const
{
    return buffers::FileIO(&options, vectors_.get(), fuseBuffer_.get(), eFieldBuffer_.get(),
                           &currentOptionBlock()->options.checkValues, blankIsFF());
}

void TJedLogGroup::showData() const
{
    updateChecksum();
    setDevViewVectors(vectors_->count());
    redrawDevView();
}

void TJedLogGroup::loadFile()
{
    // A cancelled dialog answers 1 as well: the view then shows the mask.
    if (jedecTransfer(fileOptions_).load())
        setDevViewFile(fileOptions_.fileName.c_str());
    showData();
}

void TJedLogGroup::saveFile()
{
    if (jedecTransfer(fileOptions_).save())
        setDevViewFile(fileOptions_.fileName.c_str());
    redrawDevView();
}

// A project holds the group's data as one JEDEC text at the stream's position.
void TJedLogGroup::loadProjectData(std::istream& in)
{
    buffers::FileIOOptionsT whole;
    whole.size = static_cast<std::uint32_t>(deviceBuffer().size());
    jedecTransfer(whole).readJedec(in);
    showData();
}

void TJedLogGroup::saveProjectData(std::ostream& out)
{
    buffers::FileIOOptionsT whole;
    whole.size = static_cast<std::uint32_t>(deviceBuffer().size());
    jedecTransfer(whole).writeJedec(out);
    redrawDevView();
}

void TJedLogGroup::editBuffer()
{
    runLogEditDialog(editorPosition_, deviceBuffer(), eFieldArray_.get(), *fuseBuffer_, static_cast<int>(blankIsFF()));
}

std::unique_ptr<TProgramableDevGroup> makeJedLogGroup(const programmer::DevRecordT& device,
                                                      std::unique_ptr<framework::TResourceFile> familyFile)
{
    return std::make_unique<TJedLogGroup>(device, std::move(familyFile));
}

} // namespace groups
