#include "groups/base/report_op_error.h"

#include "programmer/commands/device_commands.h"
#include "programmer/commands/link_test.h"
#include "programmer/kernel/kernel_status_report.h"
#include "programmer/records/kernel_status.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <iterator>

namespace groups {

namespace {

constexpr LogKind kSeverityColours[] = {LogKind::Notice, LogKind::Error, LogKind::Detail, LogKind::Step};
constexpr int kSeverities = static_cast<int>(std::size(kSeverityColours));
constexpr int kLastStatusText = 28;

} // namespace

void reportOpError(int status, int severity)
{
    if (status == programmer::KST_OK)
        return;
    if (status == programmer::KST_LINK_TIMEOUT) {
        programmer::linkRecover();
        if (programmer::linkTest()) {
            logPrintf(LogKind::Error, "%s", errorMessages[kErrTimeOut]);
            return;
        }
    }
    const bool known = severity >= 0 && severity < kSeverities;
    const LogKind colour = known ? kSeverityColours[severity] : LogKind::Error;
    if (known && status >= 1 && status <= kLastStatusText)
        logPrintf(colour, "%s", programmer::kernelStatusText(status));
    else
        logPrintf(colour, "Error code = %d", status);
}

} // namespace groups
