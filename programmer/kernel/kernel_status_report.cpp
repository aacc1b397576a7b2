#include "programmer/kernel/kernel_status_report.h"

#include "programmer/commands/device_commands.h"
#include "programmer/records/kernel_status.h"
#include "programmer/primitives/timed.h"
#include "services/message_tables.h"

#include <iterator>

namespace programmer {

std::int16_t kernelStatus()
{
    if (kernelStatusWord() == KST_OK) {
        pgmWait(10000);
        checkOverCurrent();
    }
    return kernelStatusWord();
}

const char* kernelStatusText(int code)
{
    return code >= 0 && code < static_cast<int>(std::size(kernelMessages)) ? kernelMessages[code] : nullptr;
}

const char* algorithmLogText(int n)
{
    static const char* const texts[] = {
        "",
        "Please wait 58sec more after the programming progress reach to 100% !",
        "Warning: Because the device's highest program memory space \n"
        "is not blank, so this location will not be programmed.",
    };
    return n >= 0 && n < static_cast<int>(std::size(texts)) ? texts[n] : nullptr;
}

} // namespace programmer
