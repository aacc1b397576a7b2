#include "ui/services/testing/recording_operator_services.h"

namespace ui {

using Kind = RecordedCall::Kind;

int RecordingOperatorServices::logPrintf(std::uint16_t kind, const std::string& text)
{
    calls_.push_back({Kind::Log, text, kind});
    return 0;
}

std::uint16_t RecordingOperatorServices::messageBox(const std::string& text, std::uint16_t options)
{
    calls_.push_back({Kind::Box, text, options});
    if (boxAnswers_.empty())
        return kCmCancel;
    const std::uint16_t answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

void RecordingOperatorServices::openWorkDialog(const std::string& title, int withCancel)
{
    calls_.push_back({Kind::OpenWork, title, static_cast<std::uint32_t>(withCancel)});
}

void RecordingOperatorServices::closeWorkDialog() { calls_.push_back({Kind::CloseWork, {}}); }

void RecordingOperatorServices::workStep() { calls_.push_back({Kind::WorkStep, {}}); }

void RecordingOperatorServices::workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step)
{
    calls_.push_back({Kind::WorkRange, {}, total, current, step});
}

void RecordingOperatorServices::workSetPos(std::uint32_t n) { calls_.push_back({Kind::WorkPos, {}, n}); }

std::vector<RecordedCall> RecordingOperatorServices::callsOf(Kind kind) const
{
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingOperatorServices::logLines(std::uint16_t kind) const
{
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == Kind::Log && c.a == kind)
            out.push_back(c.text);
    return out;
}

std::vector<std::string> RecordingOperatorServices::boxes(std::uint16_t options) const
{
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == Kind::Box && c.a == options)
            out.push_back(c.text);
    return out;
}

} // namespace ui
