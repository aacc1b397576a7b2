#pragma once
// The plain functions through which the device data, device operations and the kernel
// reach the operator. Each formats its text once and hands it to the installed sink.
// With no sink installed a call behaves as with no window or application: a log line is
// dropped (answer 0), a box is not shown (Cancel), the work-dialog calls do nothing and
// the polls answer 0.
#include "services/log_kind.h"

#include <cstdint>
#include <string>

namespace buffers {
class TBuffer;
class TVectors;
class TFuseBuffer;
} // namespace buffers
namespace groups {
struct OptCfigDescT;
} // namespace groups
namespace programmer {
struct OptionRecordT;
struct DevRecordT;
class TDev;
class TVar;
class TVarName;
} // namespace programmer

namespace ui {

// Framework command numbers that boxes answer with.
inline constexpr std::uint16_t kCmOK = 10;
inline constexpr std::uint16_t kCmCancel = 11;
inline constexpr std::uint16_t kCmYes = 12;
inline constexpr std::uint16_t kCmNo = 13;

// Message-box option words: kind in the low two bits, one bit per button.
inline constexpr std::uint16_t MB_WARNING = 0x0000, MB_ERROR = 0x0001, MB_INFORMATION = 0x0002,
                               MB_CONFIRMATION = 0x0003, MB_YES = 0x0100, MB_NO = 0x0200, MB_OK = 0x0400,
                               MB_CANCEL = 0x0800, MB_RETRY = 0x1000, MB_IGNORE = 0x2000, MB_ABORT = 0x4000;
inline constexpr std::uint16_t kBoxConfirmOkCancel = MB_CONFIRMATION | MB_OK | MB_CANCEL;
inline constexpr std::uint16_t kBoxYesNo = MB_CONFIRMATION | MB_YES | MB_NO;
inline constexpr std::uint16_t kBoxInformation = MB_INFORMATION | MB_OK;
inline constexpr std::uint16_t kBoxWarning = MB_WARNING | MB_OK;
inline constexpr std::uint16_t kBoxError = MB_ERROR | MB_OK;
inline constexpr std::uint16_t kBoxRetryIgnoreAbort = MB_CONFIRMATION | MB_RETRY | MB_IGNORE | MB_ABORT;

// The operation counter runs from 0 to 9,999,999 and then starts again at 0.
inline constexpr std::uint32_t kOpCountMax = 9'999'999;
constexpr std::uint32_t nextOpCount(std::uint32_t n) { return n >= kOpCountMax ? 0 : n + 1; }

// The seam: one virtual per service, texts already formatted. Every default is what the
// service does when its window or the application is missing.
class OperatorServices {
public:
    virtual ~OperatorServices() = default;

    virtual void beepOk() {}
    virtual void beepFail() {}
    // Shows a box with the option word and answers the command that ended it.
    virtual std::uint16_t messageBox(const std::string&, std::uint16_t) { return kCmCancel; }

    virtual void openRunViewer() {}
    virtual void newMemDevView(const programmer::DevRecordT&, programmer::TDev*, std::int32_t*, std::int32_t*) {}
    virtual void newLogDevView(const programmer::DevRecordT&, programmer::TDev*) {}
    virtual void newPofDevView(const programmer::DevRecordT&, programmer::TDev*) {}
    virtual void redrawDevView() {}
    virtual void setDevViewChecksum(std::uint32_t) {}
    virtual void addDevViewChecksum(std::uint32_t) {}
    virtual void setDevViewFile(const std::string&) {}
    virtual void setDevViewVectors(std::uint32_t) {}
    virtual void markDevViewEdited() {}
    virtual void updateDevViewChecksum(buffers::TBuffer&) {}

    virtual void statSetRate(std::uint32_t) {}
    virtual void statCountSuccess() {}
    virtual void statCountFailure() {}
    virtual void opCountIncrement() {}
    virtual std::uint32_t opCountGet() { return 0; }
    virtual void opCountSet(std::uint32_t) {}
    virtual void redrawStatBox() {}

    virtual void openWorkDialog(const std::string&, int) {}
    virtual void closeWorkDialog() {}
    virtual void finishWorkDialog() {}
    // 0 after Next, 1 after Cancel or Esc.
    virtual int offerNextWorkDialog() { return 1; }
    virtual void workStep() {}
    virtual void workStepBy(std::uint32_t) {}
    virtual void workSetRange(std::uint32_t, std::uint32_t, std::uint32_t) {}
    virtual void workSetPos(std::uint32_t) {}
    virtual int pollWorkDialog() { return 0; }
    virtual bool workDialogOpen() { return false; }

    virtual int escPressed() { return 0; }
    virtual void postCommand(std::uint16_t) {}

    // The launchers answer the command that ended the dialog.
    virtual std::uint16_t runVecEditDialog(buffers::TVectors&) { return kCmCancel; }
    virtual std::uint16_t runMemEditDialog(std::uint32_t&, buffers::TBuffer&, int, std::uint16_t, int) { return kCmCancel; }
    virtual std::uint16_t runWordMemEditDialog(std::uint32_t&, buffers::TBuffer&, int) { return kCmCancel; }
    virtual std::uint16_t runLogEditDialog(std::uint32_t&, buffers::TBuffer&, buffers::TBuffer*, buffers::TFuseBuffer&, int) { return kCmCancel; }
    virtual std::uint16_t runEFieldEditDialog(std::uint32_t&, buffers::TBuffer&, buffers::TBuffer&, buffers::TFuseBuffer&, int) { return kCmCancel; }
    virtual std::uint16_t runDevParaDialog(programmer::TVar**, std::uint16_t, programmer::TVarName*) { return kCmCancel; }
    virtual std::uint16_t runCfigDialog(const groups::OptCfigDescT&, programmer::OptionRecordT&, const std::string&, std::uint16_t)
    {
        return kCmCancel;
    }

    // 1 when the run-time window's screenful signal fired on this call.
    virtual int logPrintf(LogKind, const std::string&) { return 0; }
    virtual void logPrintfAt(std::int32_t, LogKind, const std::string&) {}
    virtual void flushRunLog() {}
    virtual void startRunTimer() {}
    virtual std::int32_t logRunTime() { return 0; }
};

// Installs the sink (null: none). The caller keeps ownership.
void installOperatorServices(OperatorServices* services);

} // namespace ui

void beepOk();
void beepFail();

int confirmBox(const char* text);
int askYesNo(const char* text);
void infoBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warningBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void errorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A box with any option word (such as an Error box without buttons); answers the command that
// ended it.
std::uint16_t messageBoxF(std::uint16_t options, const char* format, ...) __attribute__((format(printf, 2, 3)));
// 0 retry, 1 ignore, 2 abort (Esc and closing count as abort).
int askRetryIgnoreAbort(const char* text);

void openRunViewer();
void newMemDevView(const programmer::DevRecordT& record, programmer::TDev* dev, std::int32_t* vcc, std::int32_t* vpp);
void newLogDevView(const programmer::DevRecordT& record, programmer::TDev* dev);
void newPofDevView(const programmer::DevRecordT& record, programmer::TDev* dev);
void redrawDevView();
void setDevViewChecksum(std::uint32_t value);
void addDevViewChecksum(std::uint32_t value);
void setDevViewFile(const char* name);
void setDevViewVectors(std::uint32_t count);
void markDevViewEdited();
void updateDevViewChecksum(buffers::TBuffer& buffer);

void statSetRate(std::uint32_t n);
void statCountSuccess();
void statCountFailure();
void opCountIncrement();
std::uint32_t opCountGet();
void opCountSet(std::uint32_t value);
void redrawStatBox();

void openWorkDialog(const char* title, int withCancel);
void closeWorkDialog();
void finishWorkDialog();
int offerNextWorkDialog();
void workStep();
void workStepBy(std::uint32_t n);
void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step);
void workSetPos(std::uint32_t n);
int pollWorkDialog();
// Whether a work dialog is open (F1 help is refused meanwhile).
bool workDialogOpen();

int escPressed();
void postCommand(std::uint16_t command);

void runVecEditDialog(buffers::TVectors& vectors);
void runMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank, std::uint16_t wordWidth, int update);
void runWordMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank);
void runLogEditDialog(std::uint32_t& top, buffers::TBuffer& fuses, buffers::TBuffer* second, buffers::TFuseBuffer& fuseBuffer, int blank);
void runEFieldEditDialog(std::uint32_t& top, buffers::TBuffer& mainFuses, buffers::TBuffer& eFuses, buffers::TFuseBuffer& eFuseBuffer, int blank);
void runDevParaDialog(programmer::TVar** table, std::uint16_t count, programmer::TVarName* names);
void runCfigDialog(const groups::OptCfigDescT& layout, programmer::OptionRecordT& record, const char* title, std::uint16_t helpCtx);

int logPrintf(LogKind kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logPrintfAt(std::int32_t index, LogKind kind, const char* format, ...) __attribute__((format(printf, 3, 4)));
void flushRunLog();
void startRunTimer();
std::int32_t logRunTime();
