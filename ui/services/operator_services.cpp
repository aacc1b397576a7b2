#include "ui/services/operator_services.h"

#include <cstdarg>
#include <cstdio>

namespace ui {
namespace {

OperatorServices* installed = nullptr;

// printf rules into a string that grows to the whole text.
std::string formatText(const char* format, std::va_list args)
{
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return text;
}

void showFormatted(std::uint16_t options, const char* format, std::va_list args)
{
    std::string text = formatText(format, args);
    if (installed)
        installed->messageBox(text, options);
}

} // namespace

void installOperatorServices(OperatorServices* services) { installed = services; }

OperatorServices* installedServices() { return installed; }

} // namespace ui

using ui::installedServices;

int confirmBox(const char* text)
{
    auto* s = installedServices();
    return s && s->messageBox(text, ui::kBoxConfirmOkCancel) == ui::kCmOK ? 1 : 0;
}

void infoBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    ui::showFormatted(ui::kBoxInformation, format, args);
    va_end(args);
}

void warningBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    ui::showFormatted(ui::kBoxWarning, format, args);
    va_end(args);
}

void errorBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    ui::showFormatted(ui::kBoxError, format, args);
    va_end(args);
}

int logPrintf(std::uint16_t kind, const char* format, ...)
{
    auto* s = installedServices();
    if (!s)
        return 0;
    std::va_list args;
    va_start(args, format);
    std::string text = ui::formatText(format, args);
    va_end(args);
    return s->logPrintf(kind, text);
}

void openWorkDialog(const char* title, int withCancel)
{
    if (auto* s = installedServices())
        s->openWorkDialog(title, withCancel);
}

void closeWorkDialog()
{
    if (auto* s = installedServices())
        s->closeWorkDialog();
}

void workStep()
{
    if (auto* s = installedServices())
        s->workStep();
}

void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step)
{
    if (auto* s = installedServices())
        s->workSetRange(total, current, step);
}

void workSetPos(std::uint32_t n)
{
    if (auto* s = installedServices())
        s->workSetPos(n);
}
