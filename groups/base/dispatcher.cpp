// The command dispatcher: editors and dialogs run at once; device commands pass the demo, link,
// capability and configuration-image gates, run, and are counted.
#include "groups/base/device_group.h"
#include "groups/base/group_commands.h"
#include "programmer/commands/command_state.h"
#include "programmer/commands/device_commands.h"
#include "programmer/commands/firmware.h"
#include "programmer/commands/functions.h"
#include "programmer/commands/image_tracking.h"
#include "programmer/commands/link_test.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

namespace groups {

namespace {

using Group = TProgramableDevGroup;

// Commands that need no programmer: their result is not counted.
struct PlainCommand {
    std::uint16_t command;
    void (Group::*run)();
};
constexpr PlainCommand kPlainCommands[] = {
    {DG_CMD_SAVE_BUFFER, &Group::saveFile},
    {DG_CMD_LOAD_FILE, &Group::loadFile},
    {DG_CMD_EDIT_BUFFER, &Group::editBuffer},
    {DG_CMD_EDIT_VECTORS, &Group::editVectors},
    {DG_CMD_EDIT_UES, &Group::editUES},
    {DG_CMD_EDIT_EFIELD, &Group::editEField},
    {DG_CMD_CONFIGURATION, &Group::configurationDialog},
    {DG_CMD_ALGORITHM_PARAMS, &Group::algorithmParametersDialog},
    {DG_CMD_OPERATION_OPTIONS, &Group::operationOptionsDialog},
    {DG_CMD_EDIT_SECOND_BUFFER, &Group::editSecondBuffer},
};

// Device commands, with the question some ask first (-1: none).
struct DeviceCommand {
    std::uint16_t command;
    int (Group::*run)();
    int question;
};
constexpr DeviceCommand kDeviceCommands[] = {
    {DG_CMD_BLANK_CHECK, &Group::blankCheck, -1},
    {DG_CMD_READ, &Group::readDevice, -1},
    {DG_CMD_PROGRAM, &Group::programDevice, -1},
    {DG_CMD_VERIFY, &Group::verifyDevice, -1},
    {DG_CMD_COMPARE, &Group::compareDevice, -1},
    {DG_CMD_FUNCTION_TEST, &Group::functionTest, -1},
    {DG_CMD_SECURE, &Group::secureDevice, kErrAskSecure},
    {DG_CMD_ERASE, &Group::eraseDevice, kErrAskErase},
};

template <class Table>
auto findCommand(const Table& table, std::uint16_t command) -> decltype(&table[0])
{
    for (const auto& row : table)
        if (row.command == command)
            return &row;
    return nullptr;
}

// False, after the refusal's log line, when the command may not reach the programmer. The
// image the group wants goes out first unless the programmer holds it; a failed load refuses
// nothing (the command then fails on the link).
bool passGates(const programmer::DevRecordT& device)
{
    if (programmer::programmerNotFound()) {
        logPrintf(LogKind::Error, "%s", errorMessages[kErrDemoMode]);
        return false;
    }
    if (!programmer::linkTest()) {
        logPrintf(LogKind::Notice, "%s", errorMessages[kErrPowerOnProgrammer]);
        return false;
    }
    if ((programmer::updateCapabilities() & device.reqMask) == 0) {
        logPrintf(LogKind::Error, "%s", errorMessages[kErrUpgradeRequired]);
        return false;
    }
    const int image = currentConfigImage();
    if (programmer::configImageNeeded(image))
        programmer::loadConfigImage(programmer::builtinConfigImage(image));
    return true;
}

// Time, rate, counts, operation counter, beep and lamp of a device command's result.
void countResult(int result)
{
    statSetRate(static_cast<std::uint32_t>(logRunTime()));
    int lamp = 1;
    if (result) {
        statCountSuccess();
        opCountIncrement();
        beepOk();
        lamp = 2;
    } else {
        statCountFailure();
        beepFail();
    }
    programmer::setStatusLamp(lamp);
    redrawStatBox();
}

} // namespace

int TProgramableDevGroup::executeCommand(std::uint16_t command)
{
    const PlainCommand* plain = findCommand(kPlainCommands, command);
    const DeviceCommand* device = findCommand(kDeviceCommands, command);
    if (!plain && !device)
        return 0;
    userBreak_ = 0;
    deviceBlank_ = 1;
    startRunTimer();
    if (plain) {
        (this->*plain->run)();
        return 1;
    }
    if (!passGates(*device_))
        return 1;
    if (device->question >= 0 && !confirmBox(errorMessages[device->question]))
        return 1;
    const int result = (this->*device->run)();
    checksDone_ = 0;
    countResult(result);
    return 1;
}

} // namespace groups
