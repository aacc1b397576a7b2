#pragma once
// The plain functions through which the device data, device operations and the kernel
// reach the operator. Each formats its text once and hands it to the installed sink;
// with no sink installed a log line is dropped (answer 0), a box is not shown (Cancel)
// and the work-dialog calls do nothing.
#include <cstdint>
#include <string>

class TBuffer;

namespace ui {

// Framework command numbers that boxes answer with.
inline constexpr std::uint16_t kCmOK = 10;
inline constexpr std::uint16_t kCmCancel = 11;
inline constexpr std::uint16_t kCmYes = 12;
inline constexpr std::uint16_t kCmNo = 13;

// Message-box option words.
inline constexpr std::uint16_t kBoxConfirmOkCancel = 0x0C03;
inline constexpr std::uint16_t kBoxInformation = 0x0402;
inline constexpr std::uint16_t kBoxWarning = 0x0400;
inline constexpr std::uint16_t kBoxError = 0x0401;

// The seam: one virtual per service, texts already formatted.
class OperatorServices {
public:
    virtual ~OperatorServices() = default;
    virtual int logPrintf(std::uint16_t kind, const std::string& text) = 0;
    // Shows a box with the option word and answers the command that ended it.
    virtual std::uint16_t messageBox(const std::string& text, std::uint16_t options) = 0;
    virtual void openWorkDialog(const std::string& title, int withCancel) = 0;
    virtual void closeWorkDialog() = 0;
    virtual void workStep() = 0;
    virtual void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step) = 0;
    virtual void workSetPos(std::uint32_t n) = 0;
};

// Installs the sink (null: none). The caller keeps ownership.
void installOperatorServices(OperatorServices* services);

} // namespace ui

int confirmBox(const char* text);
void infoBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warningBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void errorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

int logPrintf(std::uint16_t kind, const char* format, ...) __attribute__((format(printf, 2, 3)));

void openWorkDialog(const char* title, int withCancel);
void closeWorkDialog();
void workStep();
void workSetRange(std::uint32_t total, std::uint32_t current, std::uint32_t step);
void workSetPos(std::uint32_t n);
