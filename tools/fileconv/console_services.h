#pragma once
// Operator services for a command-line tool: the log and the boxes go to stderr, every box
// is answered OK, progress is not shown.
#include "services/operator_services.h"

class ConsoleServices final : public ui::OperatorServices {
public:
    int logPrintf(LogKind kind, const std::string& text) override;
    std::uint16_t messageBox(const std::string& text, std::uint16_t options) override;
    void openWorkDialog(const std::string&, int) override {}
    void closeWorkDialog() override {}
    void workStep() override {}
    void workSetRange(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void workSetPos(std::uint32_t) override {}
};
