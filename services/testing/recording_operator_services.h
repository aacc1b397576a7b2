/*
 * Provides a test double that code under test reaches through the installed services hook. A test
 * constructs it, queues answers, runs the code and then inspects the recorded entries. The
 * overrides append to one vector through record(), so the relative order of log lines, dialogs,
 * boxes and counters can be checked; workDialogOpen() is the exception and leaves no entry.
 * Scripts are separate from the record, with queues for one-time answers and plain fields for
 * answers that stay in force.
 */
#pragma once
// Test stand-in for the operator services: records every call in order with its
// arguments and answers from scripts. Unscripted: boxes Cancel, offerNextWorkDialog,
// escPressed and launchers cancelled, pollWorkDialog 0, the screenful answer 0.
#include "services/operator_services.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ui {

// One recorded call. How a, b and c are to be read depends on kind, and fields a call does not use
// keep their zero defaults.
struct RecordedCall {
    enum class Kind {
        BeepOk, BeepFail, Box,
        OpenRunViewer, NewMemDevView, NewLogDevView, NewPofDevView, RedrawDevView, SetDevViewChecksum,
        AddDevViewChecksum, SetDevViewFile, SetDevViewVectors, MarkDevViewEdited, UpdateDevViewChecksum,
        StatSetRate, StatCountSuccess, StatCountFailure, OpCountIncrement, OpCountGet, OpCountSet, RedrawStatBox,
        OpenWork, CloseWork, FinishWork, OfferNext, WorkStep, WorkStepBy, WorkRange, WorkPos, PollWork,
        EscPressed, PostCommand,
        VecEdit, MemEdit, WordMemEdit, LogEdit, EFieldEdit, DevPara, Cfig,
        Log, LogAt, FlushLog, StartTimer, LogTime,
    };
    // Has no initializer, so an entry built by hand for a comparison has to give it.
    Kind kind;
    std::string text;                  // log line, box text, work-dialog or dialog title, file name
    std::uint32_t a = 0, b = 0, c = 0; // log kind or index; box option word; with-Cancel; range; numbers
    // Just the address is kept. The object may have changed or be gone when a test looks, so
    // compare the pointer and follow it only while the object is known to live.
    const void* object = nullptr;      // the buffer, record or list handed in
    // Also 0 for calls that return nothing, so read it together with kind.
    std::uint32_t answer = 0;          // what the call answered
    const void* second = nullptr;      // the option dialog's layout, the parameter dialog's names, the fuse buffer
    // Compares member by member, with object and second as addresses: two calls on different
    // buffers with equal contents are unequal.
    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

// Keep one instance alive at a time, since construction and destruction both overwrite the single
// installed pointer.
class RecordingOperatorServices : public OperatorServices {
public:
    using Kind = RecordedCall::Kind;

    // Installs itself for the lifetime of the object.
    RecordingOperatorServices() { installOperatorServices(this); }
    // Withdraws the pointer before this object is gone. Whatever was installed earlier is not
    // brought back.
    ~RecordingOperatorServices() override { installOperatorServices(nullptr); }
    // A copy would not be installed itself, yet its destructor would uninstall the original.
    RecordingOperatorServices(const RecordingOperatorServices&) = delete;
    RecordingOperatorServices& operator=(const RecordingOperatorServices&) = delete;

    // Scripts.
    void queueBoxAnswer(std::uint16_t command) { boxAnswers_.push_back(command); }
    // pollWorkDialog answers 1 from the n-th poll after an open on (0: never).
    void cancelAtPoll(int n) { cancelAtPoll_ = n; }
    void queueOfferNextAnswer(int cancelled) { offerAnswers_.push_back(cancelled); }
    void queueEscAnswer(int pressed) { escAnswers_.push_back(pressed); }
    // One queue serves the seven dialog runners, in call order: if a memory edit opens before a
    // vector edit, queue the memory edit's answer first.
    void queueLauncherAnswer(std::uint16_t command) { launcherAnswers_.push_back(command); }
    // Not a queue: the value answers each logPrintf call until it is set again.
    void setScreenfulAnswer(int answer) { screenful_ = answer; }

    void beepOk() override { record(Kind::BeepOk); }
    void beepFail() override { record(Kind::BeepFail); }
    std::uint16_t messageBox(const std::string& text, std::uint16_t options) override;

    void openRunViewer() override { record(Kind::OpenRunViewer); }
    void newMemDevView(const programmer::DevRecordT& rec, programmer::TDev* dev, std::int32_t* vcc,
                       std::int32_t* vpp) override;
    void newLogDevView(const programmer::DevRecordT& rec, programmer::TDev*) override;
    void newPofDevView(const programmer::DevRecordT& rec, programmer::TDev*) override;
    void redrawDevView() override { record(Kind::RedrawDevView); }
    void setDevViewChecksum(std::uint32_t v) override { record(Kind::SetDevViewChecksum, {}, v); }
    // Records the amount as passed. No running total is kept, so a test has to add the entries up
    // itself.
    void addDevViewChecksum(std::uint32_t v) override { record(Kind::AddDevViewChecksum, {}, v); }
    void setDevViewFile(const std::string& name) override { record(Kind::SetDevViewFile, name); }
    void setDevViewVectors(std::uint32_t n) override { record(Kind::SetDevViewVectors, {}, n); }
    void markDevViewEdited() override { record(Kind::MarkDevViewEdited); }
    void updateDevViewChecksum(buffers::TBuffer& buffer) override;

    void statSetRate(std::uint32_t n) override { record(Kind::StatSetRate, {}, n); }
    void statCountSuccess() override { record(Kind::StatCountSuccess); }
    void statCountFailure() override { record(Kind::StatCountFailure); }
    void opCountIncrement() override;
    std::uint32_t opCountGet() override;
    void opCountSet(std::uint32_t n) override;
    void redrawStatBox() override { record(Kind::RedrawStatBox); }

    void openWorkDialog(const std::string& title, int withCancel) override;
    void closeWorkDialog() override;
    // Leaves workOpen_ alone, so workDialogOpen() still answers true until closeWorkDialog() is
    // called.
    void finishWorkDialog() override { record(Kind::FinishWork); }
    int offerNextWorkDialog() override;
    void workStep() override { record(Kind::WorkStep); }
    void workStepBy(std::uint32_t n) override { record(Kind::WorkStepBy, {}, n); }
    void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step) override;
    void workSetPos(std::uint32_t n) override { record(Kind::WorkPos, {}, n); }
    int pollWorkDialog() override;
    // Not recorded, so how often the code asks does not alter the sequence a test compares.
    bool workDialogOpen() override { return workOpen_; }

    int escPressed() override;
    void postCommand(std::uint16_t command) override { record(Kind::PostCommand, {}, command); }

    std::uint16_t runVecEditDialog(buffers::TVectors& vectors) override;
    std::uint16_t runMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank, std::uint16_t width,
                                   int update) override;
    std::uint16_t runWordMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank) override;
    std::uint16_t runLogEditDialog(std::uint32_t& top, buffers::TBuffer& fuses, buffers::TBuffer* second, buffers::TFuseBuffer& fb,
                                   int blank) override;
    std::uint16_t runEFieldEditDialog(std::uint32_t& top, buffers::TBuffer& mainFuses, buffers::TBuffer& eFuses, buffers::TFuseBuffer& fb,
                                      int blank) override;
    std::uint16_t runDevParaDialog(programmer::TVar** table, std::uint16_t count,
                                   programmer::TVarName* names) override;
    std::uint16_t runCfigDialog(const groups::OptCfigDescT& layout, programmer::OptionRecordT& record, const std::string& title,
                                std::uint16_t helpCtx) override;

    int logPrintf(LogKind kind, const std::string& text) override;
    void logPrintfAt(std::int32_t index, LogKind kind, const std::string& text) override;
    void flushRunLog() override { record(Kind::FlushLog); }
    void startRunTimer() override { record(Kind::StartTimer); }
    // No clock is read: the run time is 0 whether or not startRunTimer() was called, which keeps
    // results repeatable.
    std::int32_t logRunTime() override { record(Kind::LogTime); return 0; }

    // A reference to the live list: a further recorded call may reallocate it and invalidate
    // iterators and element references. callsOf() returns independent copies.
    const std::vector<RecordedCall>& calls() const { return calls_; }
    // Drops the entries but keeps queued answers, the operation count, the poll count and the open
    // flag, so a test can discard its setup phase and go on.
    void clear() { calls_.clear(); }
    std::vector<RecordedCall> callsOf(Kind kind) const;
    // The kinds of the calls, in order.
    std::vector<Kind> kinds() const;
    // Log lines of one kind, in order.
    std::vector<std::string> logLines(LogKind kind) const;
    // Texts of the boxes with one option word, in order.
    std::vector<std::string> boxes(std::uint16_t options) const;

private:
    void record(Kind kind, std::string text = {}, std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0,
                const void* object = nullptr, std::uint32_t answer = 0, const void* second = nullptr)
    {
        // The braces fill RecordedCall in declaration order, so a field added or moved there has
        // to be matched here. text is a by-value parameter and can be moved on.
        calls_.push_back({kind, std::move(text), a, b, c, object, answer, second});
    }
    // Records a launcher call with its scripted answer.
    std::uint16_t launcher(Kind kind, std::uint32_t a, std::uint32_t b, std::uint32_t c, const void* object,
                           std::string text = {}, const void* second = nullptr);

    std::vector<RecordedCall> calls_;
    // The queues are filled at the back and drained at the front, so answers come out in the order
    // they were scripted.
    std::deque<std::uint16_t> boxAnswers_;
    std::deque<int> offerAnswers_;
    std::deque<int> escAnswers_;
    std::deque<std::uint16_t> launcherAnswers_;
    // Stays set across dialogs: since polls_ restarts at each open, the same threshold applies to
    // the next dialog too.
    int cancelAtPoll_ = 0;
    // Reset by openWorkDialog(), not by closing; a poll made with no dialog open is counted as
    // well.
    int polls_ = 0;
    int screenful_ = 0;
    bool workOpen_ = false;
    std::uint32_t opCount_ = 0;
};

} // namespace ui
