// The device commands of a logic group: the program sequence the logic option bits steer,
// erase, secure, read, and verification at the bound verify supplies.
#include "groups/logic/logic_group.h"

#include "buffers/buffer.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "groups/base/supply_text.h"
#include "groups/options/option_bits.h"
#include "programmer/devcode/var.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <vector>

namespace groups {

int TLogicGroup::programDevice()
{
    const auto finish = [this](int r) {
        powerOff();
        if (r)
            logPrintf(LogKind::Step, "%s", statusMessages[kMsgProgrammingComplete]);
        return r;
    };
    int r = 1;
    if (option(DG_LOPT_BLANK_CHECK)) {
        r = doOperation(DG_MODE_BLANK_CHECK, statusMessages[kMsgBlankChecking]);
        // A check that failed without finding data (the link, a cancel) ends the command.
        if (r == 0 && deviceBlank_ == 1)
            return finish(0);
        if (r == 0 && !option(DG_LOPT_AUTO_ERASE)) {
            powerOff();
            if (!confirmBox(errorMessages[kErrAskProgramNotBlank]))
                return finish(0);
        }
    }
    if (option(DG_LOPT_PROGRAM)) {
        if (deviceBlank_ == 0 && hasFunction(stdFunctionId(FUN_ERASE))) {
            logPrintf(LogKind::Detail, "%s", statusMessages[kMsgErasing]);
            if (!eraseChip())
                return finish(0);
        }
        if ((r = doOperation(DG_MODE_PROGRAM, statusMessages[kMsgProgramming])) == 0)
            return finish(r);
    }
    if (option(DG_LOPT_VERIFY) && (r = verifyAtVoltages()) == 0)
        return finish(r);
    if (option(DG_LOPT_FUNCTION_TEST) && (r = runFunctionTest()) == 0)
        return finish(r);
    if (option(DG_LOPT_SECURE_AFTER_PROGRAM)) {
        logPrintf(LogKind::Detail, "%s", statusMessages[kMsgSecurityFuseProgramming]);
        r = secureChip();
        if (r && option(DG_LOPT_FUNCTION_TEST_AFTER_SECURE))
            r = runFunctionTest();
    }
    return finish(r);
}

int TLogicGroup::eraseDevice()
{
    logPrintf(LogKind::Step, "%s", statusMessages[kMsgErasing]);
    int r = eraseChip();
    if (r == 1 && option(DG_LOPT_BLANK_CHECK))
        r = doOperation(DG_MODE_BLANK_CHECK, statusMessages[kMsgBlankChecking]);
    powerOff();
    if (r)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgEraseComplete]);
    return r;
}

int TLogicGroup::secureDevice()
{
    const int r = secureChip();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgSecureComplete]);
    powerOff();
    return r;
}

int TLogicGroup::readDevice()
{
    const int r = operationPowerOffThenDone(DG_MODE_READ, kMsgReading, kMsgReadComplete);
    if (fuseBuffer_ && fuseBuffer_->programBuffer().modified) {
        fuseBuffer_->convertFuseData();
        if (eFieldBuffer_)
            eFieldBuffer_->convertFuseData();
        updateChecksum();
        markDevViewEdited();
        setDevViewFile(statusMessages[kMsgReadFromDevice]);
    }
    redrawDevView();
    return r;
}

int TLogicGroup::verifyDevice()
{
    int r = verifyAtVoltages();
    if (r == 1 && option(DG_LOPT_FUNCTION_TEST))
        r = runFunctionTest();
    powerOff();
    if (r)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgVerifyComplete]);
    return r;
}

int TLogicGroup::verifyAtVoltages()
{
    std::vector<std::int32_t> supplies;
    for (const std::int32_t* cell : currentBindings().verifyVccCells)
        if (cell && *cell != 0)
            supplies.push_back(*cell);
    programmer::TVar* vcc = logicCells().vcc;
    // No verify supply to set: one pass at the supply as it is (never success without a verify).
    if (supplies.empty() || !vcc)
        return doOperation(DG_MODE_VERIFY, statusMessages[kMsgVerifying]);
    const std::int32_t nominal = vcc->parameter;
    int r = 1;
    for (std::int32_t supply : supplies) {
        vcc->parameter = supply;
        r = doOperation(DG_MODE_VERIFY, ("Verifying at " + supplyVoltsText(supply) + "V").c_str());
        if (r == 0)
            break;
    }
    vcc->parameter = nominal;
    return r;
}

} // namespace groups
