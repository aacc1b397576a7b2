// Powering the device on for a command, with the insertion loop and the over-current test, and
// off again.
#include "groups/base/device_group.h"
#include "programmer/commands/device_commands.h"
#include "programmer/kernel/kernel_status_report.h"
#include "programmer/primitives/timed.h"
#include "programmer/records/kernel_status.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

namespace groups {

int TProgramableDevGroup::powerOnCheck()
{
    int ok = runStdFunction(FUN_POWERON);
    // Reading the status while it is clear waits once and tests for an over-current; wait once
    // more and test again.
    if (programmer::kernelStatus() == programmer::KST_OK) {
        programmer::pgmWait(10000);
        programmer::checkOverCurrent();
    }
    if (programmer::kernelStatusWord() == programmer::KST_OVER_CURRENT) {
        logPrintf(LogKind::Error, "%s", errorMessages[kErrInsertedBackwards]);
        programmer::kernelStatusSet(programmer::KST_OK);
        ok = 0;
    }
    if (ok) {
        programmer::sendCmdV(10, 1);
        programmer::setStatusLamp(0);
    }
    powered_ = 1;
    return ok;
}

TProgramableDevGroup::Seating TProgramableDevGroup::seatDevice()
{
    for (;;) {
        std::string message;
        if (insertionTest(message, nullptr, 0))
            return Seating::Seated;
        // The test writes no message when the contact scan got no answer.
        if (message.empty())
            message = errorMessages[kErrTimeOut];
        const int answer = askRetryIgnoreAbort(message.c_str());
        logPrintf(LogKind::Error, "%s", message.c_str());
        if (answer == kIgnore)
            return Seating::Ignored;
        if (answer == kAbort) {
            userBreak_ = 1;
            return Seating::Aborted;
        }
    }
}

std::pair<int, int> TProgramableDevGroup::takeKernelStatus()
{
    const int status = programmer::kernelStatus();
    return {status, programmer::kernelSubStatus()};
}

void TProgramableDevGroup::powerOff()
{
    programmer::pgmPowerOff();
    powered_ = 0;
    closeWorkDialog();
}

} // namespace groups
