// Powering a memory device for a command: the insertion test, the configuration image of the
// family, the base check and the ID check; and power-off with the kernel status report.
#include "groups/memory/mem_group.h"

#include "groups/options/option_bits.h"
#include "programmer/commands/command_state.h"
#include "programmer/commands/functions.h"
#include "services/operator_services.h"

namespace groups {

int TMemGroup::powerOnCheck()
{
    if (!programmer::downloadResidentFunctions())
        return 0;
    for (;;) {
        if (checksDone_ == 0 && option(DG_MOPT_INSERTION_TEST) && seatDevice() == Seating::Aborted)
            return 0;
        const std::uint16_t image = stdFunctionId(FUN_XC3030Data);
        if (hasFunction(image) && !programmer::loadFunctionAsConfigImage(image))
            return 0;
        if (!TProgramableDevGroup::powerOnCheck())
            return 0;
        if (checksDone_ == 0) {
            if (!option(DG_MOPT_ID_CHECK)) {
                checksDone_ = 1;
            } else if (!checkID()) {
                powerOff();
                const int answer = askRetryIgnoreAbort("Device ID unmatched, do you want to retry ?");
                if (answer == kAbort)
                    return 0;
                if (answer == kIgnore)
                    checksDone_ = 1;
                continue;
            }
        }
        return 1;
    }
}

void TMemGroup::powerOff()
{
    powerOffAndReport([this] {
        if (hasFunction(stdFunctionId(FUN_XC3030Data)))
            programmer::loadConfigImage(programmer::currentConfigImage());
    });
}

} // namespace groups
