#pragma once
// Works through blocks as a device operation does: a work dialog with Cancel polled per
// block, "User break !" as an error on cancel, a pass or fail beep.
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <cstdint>
#include <functional>

namespace ui_test {

inline void workThroughBlocks(std::uint32_t blocks, const std::function<void()>& beforeBlock)
{
    openWorkDialog("Working", 1);
    workSetRange(blocks, 0, 1);
    bool cancelled = false;
    for (std::uint32_t i = 0; i < blocks && !cancelled; ++i) {
        if (beforeBlock)
            beforeBlock();
        workStep();
        cancelled = pollWorkDialog() != 0;
    }
    closeWorkDialog();
    if (cancelled) {
        logPrintf(LogKind::Error, "%s", errorMessages[kErrUserBreak]);
        beepFail();
    } else {
        beepOk();
    }
}

} // namespace ui_test
