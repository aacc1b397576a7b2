#include "ui/sink/view_operator_services.h"

#include "framework/app/program.h"
#include "framework/events/key_codes.h"
#include "buffers/buffer.h"
#include "buffers/pof/pof_core_code.h"
#include "framework/views/commands.h"
#include "programmer/devcode/dev.h"
#include "ui/box/message_box.h"
#include "ui/options/dialog_frame.h"
#include "ui/options/opt_cfig_dialog.h"
#include "ui/options/opt_dev_para_dialog.h"
#include "ui/running_desk.h"

namespace ui {

using namespace framework;

namespace {

std::int32_t asChartValue(std::uint32_t n) { return static_cast<std::int32_t>(std::min<std::uint32_t>(n, INT32_MAX)); }

// Runs the dialog modally on the desktop with the help context; answers the command that ended it.
std::uint16_t runOnDesk(TDeskTop& desk, TDialog& dialog, std::uint16_t helpCtx)
{
    dialog.helpCtx = helpCtx;
    placeDialog(dialog, desk.size);
    return desk.execView(&dialog);
}

} // namespace

ViewOperatorServices::ViewOperatorServices(platform::TickClock& clock, platform::Speaker& speaker)
    : clock_(clock), speaker_(speaker)
{
    ui::installOperatorServices(this);
}

ViewOperatorServices::~ViewOperatorServices()
{
    ui::installOperatorServices(nullptr);
    closeWorkDialog();
    dropUninserted(runWindow_);
    dropUninserted(devView_);
    dropUninserted(statBox_);
}

std::uint16_t ViewOperatorServices::messageBox(const std::string& text, std::uint16_t options)
{
    return msgBox(text, options);
}

template <class T>
void ViewOperatorServices::dropUninserted(TViewRef<T>& view)
{
    if (T* v = view.get(); v != nullptr && v->owner == nullptr)
        TObject::destroy(v);
    view.reset();
}

void ViewOperatorServices::openRunViewer()
{
    dropUninserted(runWindow_);
    runWindow_ = new TScrnWindow(clock_);
    dropUninserted(statBox_);
    auto* box = new ui::TStatisticBox;
    box->counts.opCount = opCount_;
    statBox_ = box;
    if (ui::TDevView* v = devView_.get())
        v->detachCells();
}

void ViewOperatorServices::replaceDevView(ui::TDevView* view)
{
    dropUninserted(devView_);
    devView_ = view;
}

void ViewOperatorServices::newMemDevView(const programmer::DevRecordT& record, programmer::TDev* dev, std::int32_t* vcc,
                                         std::int32_t* vpp)
{
    replaceDevView(new ui::TMemDevView(record, dev, vcc, vpp));
}

void ViewOperatorServices::newLogDevView(const programmer::DevRecordT& record, programmer::TDev* dev)
{
    replaceDevView(new ui::TLogDevView(record, dev));
}

void ViewOperatorServices::newPofDevView(const programmer::DevRecordT& record, programmer::TDev* dev)
{
    const auto* pof = dynamic_cast<const programmer::TPofDev*>(dev);
    const auto* layout = pof ? dynamic_cast<const buffers::TPOFCoreCode*>(pof->layout.get()) : nullptr;
    replaceDevView(new ui::TPofDevView(record, dev, layout ? layout->totalDataLength() : 0));
}

void ViewOperatorServices::redrawDevView()
{
    if (ui::TDevView* v = devView_.get()) {
        v->readCells();
        v->drawView();
    }
}

void ViewOperatorServices::setDevViewChecksum(std::uint32_t n)
{
    if (ui::TDevView* v = devView_.get())
        v->checksum = n;
}

void ViewOperatorServices::addDevViewChecksum(std::uint32_t n)
{
    if (ui::TDevView* v = devView_.get())
        v->checksum += n;
}

void ViewOperatorServices::setDevViewFile(const std::string& name)
{
    if (ui::TDevView* v = devView_.get())
        v->setFileName(name);
}

void ViewOperatorServices::setDevViewVectors(std::uint32_t n)
{
    if (ui::TDevView* v = devView_.get())
        v->vectorCount = n;
}

void ViewOperatorServices::markDevViewEdited()
{
    if (ui::TDevView* v = devView_.get())
        v->markEdited();
}

void ViewOperatorServices::updateDevViewChecksum(buffers::TBuffer& buffer)
{
    ui::TDevView* v = devView_.get();
    if (v == nullptr)
        return;
    v->checksum = buffer.sum(0, buffer.size() - 1);
    v->markEdited();
    redrawDevView();
}

void ViewOperatorServices::statSetRate(std::uint32_t n)
{
    if (ui::TStatisticBox* b = statBox_.get())
        b->counts.rate = n;
}

void ViewOperatorServices::statCountSuccess()
{
    if (ui::TStatisticBox* b = statBox_.get())
        ++b->counts.success;
}

void ViewOperatorServices::statCountFailure()
{
    if (ui::TStatisticBox* b = statBox_.get())
        ++b->counts.failure;
}

void ViewOperatorServices::opCountSet(std::uint32_t n)
{
    opCount_ = n;
    if (ui::TStatisticBox* b = statBox_.get())
        b->counts.opCount = n;
}

void ViewOperatorServices::redrawStatBox()
{
    if (ui::TStatisticBox* b = statBox_.get())
        b->drawView();
}

void ViewOperatorServices::openWorkDialog(const std::string& title, int withCancel)
{
    closeWorkDialog();
    auto* d = new TWorkDialog(title, withCancel != 0);
    d->setState(sfModal, true);
    if (TDeskTop* desk = runningDesk())
        desk->insert(d);
    workDialog_ = d;
}

void ViewOperatorServices::closeWorkDialog()
{
    TWorkDialog* d = workDialog_.get();
    if (d == nullptr)
        return;
    if (d->owner != nullptr)
        d->owner->remove(d);
    d->setState(sfModal, false);
    TObject::destroy(d);
    workDialog_.reset();
}

void ViewOperatorServices::finishWorkDialog()
{
    if (TWorkDialog* d = workDialog_.get())
        d->finish();
}

int ViewOperatorServices::offerNextWorkDialog()
{
    TWorkDialog* d = workDialog_.get();
    TDeskTop* desk = runningDesk();
    if (d == nullptr || desk == nullptr || d->owner != desk)
        return 1;
    d->addNextButton();
    desk->execView(d);
    // The run may have ended with the application itself.
    d = workDialog_.get();
    return d != nullptr ? static_cast<int>(d->cancelled()) : 1;
}

void ViewOperatorServices::workStep()
{
    if (TWorkDialog* d = workDialog_.get())
        d->advance();
}

void ViewOperatorServices::workStepBy(std::uint32_t n)
{
    if (TWorkDialog* d = workDialog_.get())
        d->advanceBy(asChartValue(n));
}

void ViewOperatorServices::workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step)
{
    if (TWorkDialog* d = workDialog_.get())
        d->setRange(asChartValue(total), asChartValue(current), asChartValue(step));
}

void ViewOperatorServices::workSetPos(std::uint32_t n)
{
    if (TWorkDialog* d = workDialog_.get())
        d->setPos(asChartValue(n));
}

int ViewOperatorServices::pollWorkDialog()
{
    TWorkDialog* d = workDialog_.get();
    if (d == nullptr)
        return 0;
    if (TProgram::application != nullptr && d->owner != nullptr)
        d->pollModal();
    d = workDialog_.get();
    return d != nullptr ? static_cast<int>(d->cancelled()) : 0;
}

int ViewOperatorServices::escPressed()
{
    if (TProgram::application == nullptr || !TProgram::deskTop)
        return 0;
    TEvent e;
    TProgram::application->pollEvent(e);
    return e.what == evKeyDown && e.keyDown.keyCode == kbEsc ? 1 : 0;
}

void ViewOperatorServices::postCommand(std::uint16_t command)
{
    if (TProgram::application != nullptr)
        TProgram::application->putEvent(TEvent::command(command));
}

std::uint16_t ViewOperatorServices::runDevParaDialog(programmer::TVar** table, std::uint16_t count,
                                                    programmer::TVarName* names)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return cmCancel;
    constexpr std::uint16_t kParametersHelp = 39;
    auto* d = new TOPTDevParaDialog(table, count, names);
    const std::uint16_t command = runOnDesk(*desk, *d, kParametersHelp);
    if (command == cmOK)
        d->getData(table);
    TObject::destroy(d);
    redrawDevView();
    return command;
}

std::uint16_t ViewOperatorServices::runCfigDialog(const groups::OptCfigDescT& layout, programmer::OptionRecordT& record,
                                                 const std::string& title, std::uint16_t helpCtx)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return cmCancel;
    auto* d = new TOPTCfigDialog(layout, record, title);
    const std::uint16_t command = runOnDesk(*desk, *d, helpCtx);
    if (command == cmOK)
        d->getRecord(record);
    TObject::destroy(d);
    return command;
}

int ViewOperatorServices::logPrintf(LogKind kind, const std::string& text)
{
    TScrnWindow* w = runWindow_.get();
    return w != nullptr ? w->appendLines(kind, text) : 0;
}

void ViewOperatorServices::logPrintfAt(std::int32_t index, LogKind kind, const std::string& text)
{
    if (TScrnWindow* w = runWindow_.get())
        w->putLineAt(index, kind, text);
}

void ViewOperatorServices::flushRunLog()
{
    if (TScrnWindow* w = runWindow_.get())
        w->flushAll();
}

void ViewOperatorServices::startRunTimer()
{
    if (TScrnWindow* w = runWindow_.get())
        w->startTimer();
}

std::int32_t ViewOperatorServices::logRunTime()
{
    TScrnWindow* w = runWindow_.get();
    return w != nullptr ? w->logElapsed() : 0;
}

} // namespace ui
