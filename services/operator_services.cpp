#include "services/operator_services.h"

#include "services/format_text.h"

namespace ui {
namespace {

// Stands in while no sink is installed: every service behaves as without its window.
OperatorServices none;
OperatorServices* installed = &none;

} // namespace

void installOperatorServices(OperatorServices* services) { installed = services ? services : &none; }

} // namespace ui

namespace {

ui::OperatorServices& sink() { return *ui::installed; }

std::uint16_t showFormatted(std::uint16_t options, const char* format, std::va_list args)
{
    return sink().messageBox(ui::formatText(format, args), options);
}

} // namespace

void beepOk() { sink().beepOk(); }
void beepFail() { sink().beepFail(); }

int confirmBox(const char* text) { return sink().messageBox(text, ui::kBoxConfirmOkCancel) == ui::kCmOK ? 1 : 0; }
int askYesNo(const char* text) { return sink().messageBox(text, ui::kBoxYesNo) == ui::kCmYes ? 1 : 0; }

void infoBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    showFormatted(ui::kBoxInformation, format, args);
    va_end(args);
}

void warningBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    showFormatted(ui::kBoxWarning, format, args);
    va_end(args);
}

void errorBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    showFormatted(ui::kBoxError, format, args);
    va_end(args);
}

std::uint16_t messageBoxF(std::uint16_t options, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::uint16_t answer = showFormatted(options, format, args);
    va_end(args);
    return answer;
}

int askRetryIgnoreAbort(const char* text)
{
    switch (sink().messageBox(text, ui::kBoxRetryIgnoreAbort)) {
    case ui::kCmYes: return 0;
    case ui::kCmNo: return 1;
    default: return 2;
    }
}

void openRunViewer() { sink().openRunViewer(); }
void newMemDevView(const programmer::DevRecordT& record, programmer::TDev* dev, std::int32_t* vcc, std::int32_t* vpp)
{
    sink().newMemDevView(record, dev, vcc, vpp);
}
void newLogDevView(const programmer::DevRecordT& record, programmer::TDev* dev) { sink().newLogDevView(record, dev); }
void newPofDevView(const programmer::DevRecordT& record, programmer::TDev* dev) { sink().newPofDevView(record, dev); }
void redrawDevView() { sink().redrawDevView(); }
void setDevViewChecksum(std::uint32_t value) { sink().setDevViewChecksum(value); }
void addDevViewChecksum(std::uint32_t value) { sink().addDevViewChecksum(value); }
void setDevViewFile(const char* name) { sink().setDevViewFile(name ? name : ""); }
void setDevViewVectors(std::uint32_t count) { sink().setDevViewVectors(count); }
void markDevViewEdited() { sink().markDevViewEdited(); }
void updateDevViewChecksum(buffers::TBuffer& buffer) { sink().updateDevViewChecksum(buffer); }

void statSetRate(std::uint32_t n) { sink().statSetRate(n); }
void statCountSuccess() { sink().statCountSuccess(); }
void statCountFailure() { sink().statCountFailure(); }
void opCountIncrement() { sink().opCountIncrement(); }
std::uint32_t opCountGet() { return sink().opCountGet(); }
void opCountSet(std::uint32_t value) { sink().opCountSet(value); }
void redrawStatBox() { sink().redrawStatBox(); }

void openWorkDialog(const char* title, int withCancel) { sink().openWorkDialog(title ? title : "", withCancel); }
void closeWorkDialog() { sink().closeWorkDialog(); }
void finishWorkDialog() { sink().finishWorkDialog(); }
int offerNextWorkDialog() { return sink().offerNextWorkDialog(); }
void workStep() { sink().workStep(); }
void workStepBy(std::uint32_t n) { sink().workStepBy(n); }
void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step)
{
    sink().workSetRange(total, current, step);
}
void workSetPos(std::uint32_t n) { sink().workSetPos(n); }
int pollWorkDialog() { return sink().pollWorkDialog(); }
bool workDialogOpen() { return sink().workDialogOpen(); }

int escPressed() { return sink().escPressed(); }
void postCommand(std::uint16_t command) { sink().postCommand(command); }

void runVecEditDialog(buffers::TVectors& vectors) { sink().runVecEditDialog(vectors); }
void runMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank, std::uint16_t wordWidth, int update)
{
    sink().runMemEditDialog(top, buffer, blank, wordWidth, update);
}
void runWordMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank) { sink().runWordMemEditDialog(top, buffer, blank); }
void runLogEditDialog(std::uint32_t& top, buffers::TBuffer& fuses, buffers::TBuffer* second, buffers::TFuseBuffer& fuseBuffer, int blank)
{
    sink().runLogEditDialog(top, fuses, second, fuseBuffer, blank);
}
void runEFieldEditDialog(std::uint32_t& top, buffers::TBuffer& mainFuses, buffers::TBuffer& eFuses, buffers::TFuseBuffer& eFuseBuffer, int blank)
{
    sink().runEFieldEditDialog(top, mainFuses, eFuses, eFuseBuffer, blank);
}
void runDevParaDialog(programmer::TVar** table, std::uint16_t count, programmer::TVarName* names)
{
    sink().runDevParaDialog(table, count, names);
}
void runCfigDialog(const groups::OptCfigDescT& layout, programmer::OptionRecordT& record, const char* title, std::uint16_t helpCtx)
{
    sink().runCfigDialog(layout, record, title ? title : "", helpCtx);
}

int logPrintf(LogKind kind, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = ui::formatText(format, args);
    va_end(args);
    return sink().logPrintf(kind, text);
}

void logPrintfAt(std::int32_t index, LogKind kind, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = ui::formatText(format, args);
    va_end(args);
    sink().logPrintfAt(index, kind, text);
}

void flushRunLog() { sink().flushRunLog(); }
void startRunTimer() { sink().startRunTimer(); }
std::int32_t logRunTime() { return sink().logRunTime(); }
