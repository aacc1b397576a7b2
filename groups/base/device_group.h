#pragma once
// TProgramableDevGroup, the base of every device-group class: it owns the family file, the
// kernel and the variable names of the selected device, binds the family's kernel names, and
// dispatches the commands the application hands it. A group is built whole beside the current
// one (build) and only then made current (becomeCurrent), so a refused device changes nothing.
#include "buffers/fileio_options.h"
#include "framework/streams/resource_file.h"
#include "groups/base/group_state.h"
#include "groups/base/name_tables.h"
#include "groups/base/report_op_error.h"
#include "groups/options/option_desc.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/family/defined_name.h"
#include "programmer/family/var_name.h"
#include "programmer/kernel/kernel.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace groups {

class TProgramableDevGroup {
public:
    TProgramableDevGroup(const TProgramableDevGroup&) = delete;
    TProgramableDevGroup& operator=(const TProgramableDevGroup&) = delete;

    // The virtual operations, in slot order. The destructor only destroys; the current group's
    // owner runs releaseResources first.
    virtual ~TProgramableDevGroup();
    // Frees the C-function table (with every other binding), the family file, the variable
    // names, the kernel and the file options; the current group also clears the current records.
    virtual void releaseResources();
    // 1 when the command belongs to the group (run or refused), 0 otherwise.
    virtual int executeCommand(std::uint16_t command);
    virtual void loadFile() {}
    virtual void saveFile() {}
    virtual void loadProjectData(std::istream&) {}
    virtual void saveProjectData(std::ostream&) {}
    virtual void editBuffer();
    virtual void editVectors() {}
    virtual void editUES() {}
    virtual void editEField() {}
    virtual void editSecondBuffer() {}
    virtual int blankCheck();
    virtual int readDevice() { return 1; }
    virtual int programDevice() { return 1; }
    virtual void autoIncrementText(std::string& text) { text.clear(); }
    virtual int verifyDevice();
    virtual int compareDevice() { return 1; }
    virtual int eraseDevice() { return 1; }
    virtual int secureDevice() { return 1; }
    virtual int functionTest() { return 1; }
    virtual void operationOptionsDialog();
    virtual void configurationDialog();
    virtual void algorithmParametersDialog();
    // 1 only when the device sits right; status (when given) gets the socket status.
    virtual int insertionTest(std::string& message, int* status, int adapterFlag);
    virtual int powerOnCheck();
    virtual void powerOff();
    // Runs one operation mode over the whole device.
    virtual int doOperation(int mode, const char* message) = 0;
    virtual int spareQuery() { return 1; }

    // Reads "Kernel" and "VarName", binds the device into that kernel (not yet current) and runs
    // the class's binder. False, after the box that says why, when any step refuses the device.
    bool build();
    // Installs a built group as the current one (the factory has released the old one): its
    // kernel, function view, bindings, records and image become current, then the run-time
    // viewer opens, the device is logged and the class installs its own.
    void becomeCurrent();

    // Whether the kernel holds code for function id.
    bool hasFunction(int id) const;

    // A project's blocks: the current options, the configuration when the device has one (left
    // as it is otherwise), the file-transfer options.
    void saveGroupBlocks(programmer::OptionRecordT& options, programmer::OptionRecordT& config,
                         buffers::FileIOOptionsT& files) const;
    // 1 when the project's records fit the device and were taken with its file options; 0 when
    // refused, nothing changed.
    virtual int restoreGroupBlocks(const programmer::OptionRecordT& options, const programmer::OptionRecordT& config,
                                   const buffers::FileIOOptionsT& files);

    const programmer::DevRecordT& deviceRecord() const { return *device_; }
    programmer::TKernel* kernel() const { return kernel_; }
    programmer::TVarName* varNames() const { return varNames_.get(); }
    programmer::TDev* deviceCode() const { return deviceCode_; }
    const framework::TResourceFile* familyFile() const { return familyFile_.get(); }
    const buffers::FileIOOptionsT& fileOptions() const { return fileOptions_; }
    int powered() const { return powered_; }

protected:
    // Keeps the device record (not owned) and the family file.
    TProgramableDevGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile);

    // The class's binder, run with the "DefineName" dictionary open.
    virtual void bindNames() {}
    // The class's own steps once the group is current.
    virtual void install() {}

    // Binder steps. A name is missing when the dictionary lacks it or its value lies outside the
    // table its prefix names; a missing name shows "The internal defined name '%s' doesn't
    // exist !", except an optional buffer or variable, which stays null. A missing required one
    // refuses the device.
    enum class Need { Required, Optional };
    bool openDefinedNames();
    // The kernel index of name; -1 after the box when it is missing.
    std::int16_t lookupDefinedName(const char* name);
    void closeDefinedNames();
    std::int16_t lookupFunction(const char* name);
    void bindFunction(StdFunction f);
    std::uint8_t* bindBuffer(const char* name, Need need);
    // The value cell of the kernel variable; a variable the device did not bind is missing.
    std::int32_t* bindVariable(const char* name, Need need);
    // The kernel variable itself (its parameter is what the operator sets), likewise.
    programmer::TVar* bindKernelVariable(const char* name, Need need);
    // Every name of the tables into its cell of cells, then every function.
    template <class Cells>
    void bindNameTables(std::span<const BufferName<Cells>> buffers, std::span<const VariableName<Cells>> variables,
                        std::span<const StdFunction> functions, Cells& cells)
    {
        for (const BufferName<Cells>& b : buffers)
            cells.*b.cell = bindBuffer(b.name, b.required ? Need::Required : Need::Optional);
        for (const VariableName<Cells>& v : variables)
            cells.*v.cell = bindKernelVariable(v.name, v.required ? Need::Required : Need::Optional);
        for (StdFunction f : functions)
            bindFunction(f);
    }
    // Refuses the device being built, after "Device data error in %s : %s !" with the family
    // file's name and why.
    void refuseDevice(const char* why);
    // The first one makes the table, as long as the header's C-function count.
    void bindCFunction(const char* name, programmer::CFunction function);
    // The record this group fills while it is built.
    GroupBindings& ownBindings() { return bindings_; }

    // The operation options of the current block, and whether one of their check bits is set.
    programmer::OptionRecordT& options() const;
    bool option(std::uint32_t bit) const;

    // Runs the function of a standard name (status 4 when it is unbound).
    static int runStdFunction(StdFunction f);
    void runIfBound(StdFunction f);
    // Runs f between DEVINIT and DEVRESET: 1 when DEVINIT and f succeeded (DEVRESET's result is
    // not looked at); a failing function stops at once, its status kept for the power-off report.
    static int initRunReset(StdFunction f);

    // The power-on insertion test until the device sits right: a failure shows its message in
    // the Retry/Ignore/Abort box and logs it; Retry tests again. Abort sets user break. A scan
    // the link did not answer reads "Time-Out error !".
    enum class Seating { Seated, Ignored, Aborted };
    // The answers of askRetryIgnoreAbort.
    enum RetryAnswer : int { kRetry = 0, kIgnore = 1, kAbort = 2 };
    Seating seatDevice();
    // Power-off with the kernel status report: the status and its severity taken first, then
    // _FUN_POWEROFF when bound, the class's step, the base power-off, and the report.
    template <class Step>
    void powerOffAndReport(Step beforeSocketOff)
    {
        const auto [status, severity] = takeKernelStatus();
        runIfBound(FUN_POWEROFF);
        beforeSocketOff();
        TProgramableDevGroup::powerOff();
        reportOpError(status, severity);
    }

    // doOperation with the status text of its start, power-off with its status report, then the
    // success line.
    int operationPowerOffThenDone(int mode, int startText, int doneText);

    const OptCfigDescT* optionLayout_ = nullptr;
    const OptCfigDescT* configLayout_ = nullptr;
    int userBreak_ = 0;
    int powered_ = 0;
    int checksDone_ = 0;
    int deviceBlank_ = 0;
    std::uint32_t editorPosition_ = 0;
    buffers::FileIOOptionsT fileOptions_{};

private:
    // The kernel status and its severity.
    static std::pair<int, int> takeKernelStatus();
    std::int16_t findName(const char* name, int count) const;
    void missingName(const char* name, Need need);
    // doOperation with the status texts of its start and success, then power-off.
    int operationThenPowerOff(int mode, int startText, int doneText);

    const programmer::DevRecordT* device_;
    std::unique_ptr<framework::TResourceFile> familyFile_;
    std::unique_ptr<programmer::TKernel> ownKernel_; // until the group becomes current
    programmer::TKernel* kernel_ = nullptr;
    std::unique_ptr<programmer::TVarName> varNames_;
    programmer::TDev* deviceCode_ = nullptr;
    std::unique_ptr<programmer::TDNCol> definedNames_; // only while binding
    GroupBindings bindings_;
    bool refused_ = false;
};

} // namespace groups
