/*
 * Carries out operator calls against scripts: a call that returns a scripted answer first takes it
 * from its queue, then appends one entry holding both arguments and answer, so the list shows what
 * the caller was told. Calls with side effects update the operation count, the poll count or the
 * open flag before they record. The edit and option dialogs share one path through launcher(). The
 * query functions at the end filter copies out of the list and leave it unchanged.
 */
#include "services/testing/recording_operator_services.h"

namespace ui {
namespace {

// Consumes the front element, so a queued answer serves one call and the fallback applies once the
// queue is empty. With 5 queued and fallback 1, three calls give 5, 1, 1.
template <class T>
T takeOr(std::deque<T>& q, T fallback)
{
    // front() and pop_front() are undefined on an empty deque, so this test has to come first.
    if (q.empty())
        return fallback;
    T v = q.front();
    q.pop_front();
    return v;
}

} // namespace

std::uint16_t RecordingOperatorServices::messageBox(const std::string& text, std::uint16_t options)
{
    const std::uint16_t answer = takeOr(boxAnswers_, kCmCancel);
    record(Kind::Box, text, options, 0, 0, nullptr, answer);
    return answer;
}

void RecordingOperatorServices::newMemDevView(const programmer::DevRecordT& rec, programmer::TDev* dev,
                                              std::int32_t* vcc, std::int32_t* vpp)
{
    // The values behind vcc and vpp are read now, so later changes by the caller do not show. A
    // null pointer is stored as 0, and c is 1 when a device was passed.
    record(Kind::NewMemDevView, {}, vcc ? static_cast<std::uint32_t>(*vcc) : 0,
           vpp ? static_cast<std::uint32_t>(*vpp) : 0, dev != nullptr, &rec);
}

void RecordingOperatorServices::newLogDevView(const programmer::DevRecordT& rec, programmer::TDev*)
{
    record(Kind::NewLogDevView, {}, 0, 0, 0, &rec);
}

void RecordingOperatorServices::newPofDevView(const programmer::DevRecordT& rec, programmer::TDev*)
{
    record(Kind::NewPofDevView, {}, 0, 0, 0, &rec);
}

void RecordingOperatorServices::updateDevViewChecksum(buffers::TBuffer& buffer)
{
    record(Kind::UpdateDevViewChecksum, {}, 0, 0, 0, &buffer);
}

void RecordingOperatorServices::opCountIncrement()
{
    // Advanced before recording, so the entry holds the new count in a.
    opCount_ = nextOpCount(opCount_);
    record(Kind::OpCountIncrement, {}, opCount_);
}

std::uint32_t RecordingOperatorServices::opCountGet()
{
    // The count goes into the answer field here, while increment and set store it in a.
    record(Kind::OpCountGet, {}, 0, 0, 0, nullptr, opCount_);
    return opCount_;
}

void RecordingOperatorServices::opCountSet(std::uint32_t n)
{
    opCount_ = n;
    record(Kind::OpCountSet, {}, n);
}

void RecordingOperatorServices::openWorkDialog(const std::string& title, int withCancel)
{
    workOpen_ = true;
    // Polls are counted per dialog: a cancel scripted for poll 3 falls on the third poll after
    // this open, however many came before.
    polls_ = 0;
    record(Kind::OpenWork, title, static_cast<std::uint32_t>(withCancel));
}

void RecordingOperatorServices::closeWorkDialog()
{
    workOpen_ = false;
    record(Kind::CloseWork);
}

int RecordingOperatorServices::offerNextWorkDialog()
{
    // The fallback 1 means cancelled, so a loop that stops on cancel ends once its script is used
    // up.
    const int answer = takeOr(offerAnswers_, 1);
    record(Kind::OfferNext, {}, 0, 0, 0, nullptr, static_cast<std::uint32_t>(answer));
    return answer;
}

void RecordingOperatorServices::workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step)
{
    record(Kind::WorkRange, {}, total, current, step);
}

int RecordingOperatorServices::pollWorkDialog()
{
    ++polls_;
    // Stays at 1 once the threshold is reached: with cancelAtPoll_ at 3, four polls give 0, 0, 1,
    // 1. Without the > 0 test a threshold of 0 would cancel on the first poll.
    const int answer = cancelAtPoll_ > 0 && polls_ >= cancelAtPoll_ ? 1 : 0;
    record(Kind::PollWork, {}, static_cast<std::uint32_t>(polls_), 0, 0, nullptr, static_cast<std::uint32_t>(answer));
    return answer;
}

int RecordingOperatorServices::escPressed()
{
    const int answer = takeOr(escAnswers_, 1);
    record(Kind::EscPressed, {}, 0, 0, 0, nullptr, static_cast<std::uint32_t>(answer));
    return answer;
}

// Common path of the dialog runners. No dialog is shown and the arguments are left unmodified, so
// a caller finds top and its buffers as they were.
std::uint16_t RecordingOperatorServices::launcher(Kind kind, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                                  const void* object, std::string text, const void* second)
{
    const std::uint16_t answer = takeOr(launcherAnswers_, kCmCancel);
    record(kind, std::move(text), a, b, c, object, answer, second);
    return answer;
}

std::uint16_t RecordingOperatorServices::runVecEditDialog(buffers::TVectors& vectors)
{
    return launcher(Kind::VecEdit, 0, 0, 0, &vectors);
}

std::uint16_t RecordingOperatorServices::runMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank,
                                                          std::uint16_t width, int update)
{
    // c packs two arguments, width in the upper 16 bits and update in the lower: width 16 with
    // update 1 gives 0x00100001. An update outside 0 to 65535 would spill into the width.
    return launcher(Kind::MemEdit, top, static_cast<std::uint32_t>(blank),
                     static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(update), &buffer);
}

std::uint16_t RecordingOperatorServices::runWordMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank)
{
    return launcher(Kind::WordMemEdit, top, static_cast<std::uint32_t>(blank), 0, &buffer);
}

std::uint16_t RecordingOperatorServices::runLogEditDialog(std::uint32_t& top, buffers::TBuffer& fuses, buffers::TBuffer* second,
                                                          buffers::TFuseBuffer& fb, int blank)
{
    // The optional second buffer is reduced to 1 or 0 in c; the entry's second field holds the
    // fuse buffer instead.
    return launcher(Kind::LogEdit, top, static_cast<std::uint32_t>(blank), second != nullptr, &fuses, {}, &fb);
}

std::uint16_t RecordingOperatorServices::runEFieldEditDialog(std::uint32_t& top, buffers::TBuffer&, buffers::TBuffer& eFuses,
                                                             buffers::TFuseBuffer&, int blank)
{
    // The main fuses and the fuse buffer are left out of the entry, so a test can check just the
    // eFuses buffer.
    return launcher(Kind::EFieldEdit, top, static_cast<std::uint32_t>(blank), 0, &eFuses);
}

std::uint16_t RecordingOperatorServices::runDevParaDialog(programmer::TVar** table, std::uint16_t count,
                                                          programmer::TVarName* names)
{
    return launcher(Kind::DevPara, count, 0, 0, table, {}, names);
}

std::uint16_t RecordingOperatorServices::runCfigDialog(const groups::OptCfigDescT& layout,
                                                       programmer::OptionRecordT& rec, const std::string& title,
                                                       std::uint16_t helpCtx)
{
    return launcher(Kind::Cfig, helpCtx, 0, 0, &rec, title, &layout);
}

int RecordingOperatorServices::logPrintf(LogKind kind, const std::string& text)
{
    record(Kind::Log, text, static_cast<std::uint32_t>(kind), 0, 0, nullptr, static_cast<std::uint32_t>(screenful_));
    return screenful_;
}

void RecordingOperatorServices::logPrintfAt(std::int32_t index, LogKind kind, const std::string& text)
{
    // The log kind sits in a, as for logPrintf, and the index in b. A negative index wraps, -1
    // becoming 0xFFFFFFFF.
    record(Kind::LogAt, text, static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(index));
}

std::vector<RecordedCall> RecordingOperatorServices::callsOf(Kind kind) const
{
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<RecordedCall::Kind> RecordingOperatorServices::kinds() const
{
    std::vector<Kind> out;
    for (const auto& c : calls_)
        out.push_back(c.kind);
    return out;
}

std::vector<std::string> RecordingOperatorServices::logLines(LogKind kind) const
{
    std::vector<std::string> out;
    // Lines written through logPrintfAt are left out, although their a holds the log kind too.
    for (const auto& c : calls_)
        if (c.kind == Kind::Log && c.a == static_cast<std::uint32_t>(kind))
            out.push_back(c.text);
    return out;
}

std::vector<std::string> RecordingOperatorServices::boxes(std::uint16_t options) const
{
    std::vector<std::string> out;
    // The whole option word has to match; a box with one more flag set is not returned.
    for (const auto& c : calls_)
        if (c.kind == Kind::Box && c.a == options)
            out.push_back(c.text);
    return out;
}

} // namespace ui
