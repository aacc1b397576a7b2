// The device commands of a memory group: the program sequence the operation options steer,
// verification at several supplies, erase, protect, read and compare.
#include "groups/memory/mem_group.h"

#include "buffers/auto_increment.h"
#include "groups/base/supply_text.h"
#include "groups/options/option_bits.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <array>
#include <optional>

namespace groups {

namespace {

// A supply in 10 mV moved by a factor, to the nearest 10 mV.
std::int32_t scaled(std::int32_t nominal, double factor) { return static_cast<std::int32_t>(nominal * factor + 0.5); }

// "Verifying at " and the supply in volts.
std::string verifyingAtText(std::int32_t supply) { return "Verifying at " + supplyVoltsText(supply); }

} // namespace

int TMemGroup::programDevice()
{
    std::optional<buffers::TAutoIncrement> serial;
    if (option(DG_MOPT_AUTO_INCREMENT))
        serial.emplace(options().radio[1], autoIncStart(), autoIncEnd(), autoIncStep(), &deviceBuffer());
    const auto finish = [this](int r) {
        powerOff();
        return r;
    };
    int r = 1;
    if (option(DG_MOPT_BLANK_CHECK)) {
        r = doOperation(DG_MODE_BLANK_CHECK, statusMessages[kMsgBlankChecking]);
        if (r == 0) {
            if (deviceBlank_ == 1)
                return finish(0);
            if (!option(DG_MOPT_AUTO_ERASE)) {
                powerOff();
                if (!confirmBox(errorMessages[kErrAskProgramNotBlank]))
                    return finish(0);
            }
            r = 1;
        }
    }
    if (option(DG_MOPT_PROGRAM)) {
        const bool dirty = deviceBlank_ == 0 || (!option(DG_MOPT_BLANK_CHECK) && option(DG_MOPT_AUTO_ERASE));
        if (dirty && (r = eraseBeforeProgram()) == 0)
            return finish(r);
        if ((r = doOperation(DG_MODE_PROGRAM, statusMessages[kMsgProgramming])) == 0)
            return finish(r);
    }
    if (option(DG_MOPT_VERIFY) && (r = verifyAtVoltages()) == 0)
        return finish(r);
    if (option(DG_MOPT_PROTECT)) {
        logPrintf(LogKind::Detail, "%s", statusMessages[kMsgMemoryProtecting]);
        if ((r = protectChip()) == 0)
            return finish(r);
    }
    logPrintf(LogKind::Step, "%s", statusMessages[kMsgProgrammingComplete]);
    if (serial && serial->valid()) {
        logPrintf(LogKind::Detail, "Auto. Increment Data = %s", serial->text().c_str());
        serial->increment();
        checksumAfterIncrement();
        markDevViewEdited();
        redrawDevView();
    }
    return finish(r);
}

int TMemGroup::eraseBeforeProgram()
{
    if (!hasFunction(stdFunctionId(FUN_ERASE)))
        return 1;
    closeWorkDialog();
    logPrintf(LogKind::Step, "%s", statusMessages[kMsgErasing]);
    return eraseChip();
}

int TMemGroup::verifyAtVoltages()
{
    std::int32_t* vcc = vccCell(memCells());
    const std::int32_t nominal = vcc ? *vcc : 0;
    std::array<std::int32_t, kVerifyVccCells> supplies{};
    const auto& cells = currentBindings().verifyVccCells;
    const bool bound = std::any_of(cells.begin(), cells.end(), [](const std::int32_t* c) { return c != nullptr; });
    if (bound && options().radio[2] == 0) {
        std::size_t k = 0;
        for (const std::int32_t* cell : cells)
            if (cell)
                supplies[k++] = *cell;
    } else if (!bound && options().radio[0] == 0) {
        supplies = {scaled(nominal, 0.95), scaled(nominal, 1.05)};
    } else if (!bound && options().radio[0] == 1) {
        supplies = {scaled(nominal, 0.90), scaled(nominal, 1.10)};
    } else {
        supplies[0] = nominal;
    }
    int r = 1;
    for (std::int32_t supply : supplies) {
        if (supply == 0 || !vcc)
            continue;
        *vcc = supply;
        r = doOperation(DG_MODE_VERIFY, verifyingAtText(supply).c_str());
        if (r != 1)
            break;
    }
    if (vcc)
        *vcc = nominal;
    return r;
}

int TMemGroup::eraseChip()
{
    const int r = beginOperation(DG_MODE_ERASE);
    return r == 1 ? initRunReset(FUN_ERASE) : r;
}

int TMemGroup::protectChip()
{
    const int r = beginOperation(DG_MODE_PROTECT);
    return r == 1 ? initRunReset(FUN_PROTECT) : r;
}

int TMemGroup::eraseDevice()
{
    logPrintf(LogKind::Step, "%s", statusMessages[kMsgErasing]);
    int r = eraseChip();
    if (r == 1 && option(DG_MOPT_BLANK_CHECK))
        r = doOperation(DG_MODE_BLANK_CHECK, statusMessages[kMsgBlankChecking]);
    powerOff();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgEraseComplete]);
    return r;
}

int TMemGroup::secureDevice()
{
    logPrintf(LogKind::Step, "%s", statusMessages[kMsgMemoryProtecting]);
    const int r = protectChip();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgMemoryProtectComplete]);
    powerOff();
    return r;
}

int TMemGroup::readDevice()
{
    const int r = operationPowerOffThenDone(DG_MODE_READ, kMsgReading, kMsgReadComplete);
    updateChecksum();
    setDevViewFile(statusMessages[kMsgReadFromDevice]);
    markDevViewEdited();
    redrawDevView();
    return r;
}

int TMemGroup::compareDevice() { return operationPowerOffThenDone(DG_MODE_COMPARE, kMsgCompare, kMsgCompareComplete); }

int TMemGroup::verifyDevice()
{
    const int r = verifyAtVoltages();
    if (r == 1)
        logPrintf(LogKind::Step, "%s", statusMessages[kMsgVerifyComplete]);
    powerOff();
    return r;
}

} // namespace groups
