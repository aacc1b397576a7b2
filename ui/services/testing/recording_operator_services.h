#pragma once
// Test stand-in for the operator services: records every call in order and answers
// boxes from a script (unscripted: Cancel).
#include "ui/services/operator_services.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ui {

struct RecordedCall {
    enum class Kind { Log, Box, OpenWork, CloseWork, WorkStep, WorkRange, WorkPos };
    Kind kind;
    std::string text;            // log line, box text, work-dialog title
    std::uint32_t a = 0, b = 0, c = 0; // log kind; box option word; range; position; with-Cancel
};

class RecordingOperatorServices final : public OperatorServices {
public:
    // Installs itself for the lifetime of the object.
    RecordingOperatorServices() { installOperatorServices(this); }
    ~RecordingOperatorServices() override { installOperatorServices(nullptr); }
    RecordingOperatorServices(const RecordingOperatorServices&) = delete;
    RecordingOperatorServices& operator=(const RecordingOperatorServices&) = delete;

    int logPrintf(std::uint16_t kind, const std::string& text) override;
    std::uint16_t messageBox(const std::string& text, std::uint16_t options) override;
    void openWorkDialog(const std::string& title, int withCancel) override;
    void closeWorkDialog() override;
    void workStep() override;
    void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step) override;
    void workSetPos(std::uint32_t n) override;

    void queueBoxAnswer(std::uint16_t command) { boxAnswers_.push_back(command); }

    const std::vector<RecordedCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    std::vector<RecordedCall> callsOf(RecordedCall::Kind kind) const;
    // Log lines of one kind, in order.
    std::vector<std::string> logLines(std::uint16_t kind) const;
    // Texts of the boxes with one option word, in order.
    std::vector<std::string> boxes(std::uint16_t options) const;

private:
    std::vector<RecordedCall> calls_;
    std::deque<std::uint16_t> boxAnswers_;
};

} // namespace ui
