// The unit loop: one kernel function per unit over a range of the device, with the blank,
// program and verify checks, the compare listing, progress and Cancel, and the stop lines.
#include "groups/memory/mem_group.h"

#include "buffers/buffer.h"
#include "groups/options/option_bits.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/dev.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/kernel/kernel.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace groups {

namespace {

constexpr std::uint32_t kMaxBlock = 2048;
constexpr std::uint32_t kBlocksPerRange = 100;

// The failure line and the label of the expected bytes, by mode.
struct FailureText {
    int mode;
    int error;
    int label;
};
constexpr FailureText kFailureTexts[] = {
    {DG_MODE_BLANK_CHECK, kErrNotBlank, kMsgBlankState},
    {DG_MODE_ERASE, kErrEraseError, kMsgEraseState},
    {DG_MODE_PRE_ERASE, kErrPreErasingError, kMsgPreEraseState},
    {DG_MODE_PROGRAM, kErrProgramError, kMsgBufferData},
    {DG_MODE_PROGRAM_VERIFY, kErrProgramError, kMsgBufferData},
    {DG_MODE_VERIFY, kErrVerifyError, kMsgBufferData},
};

const FailureText* failureText(int mode)
{
    for (const FailureText& t : kFailureTexts)
        if (t.mode == mode)
            return &t;
    return nullptr;
}

// One unit of the loop: Next goes on; Stop ends the loop with the device reset; Abort, after a
// failing kernel function, ends it without.
enum class UnitOutcome { Next, Stop, Abort };

bool isProgramMode(int mode) { return mode == DG_MODE_PROGRAM || mode == DG_MODE_PROGRAM_VERIFY; }

// Two upper-case hex digits a byte, the last byte first: the unit as one hex number.
std::string hexBytesText(const std::uint8_t* bytes, int count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

std::uint64_t TMemGroup::rangeBytes(std::uint32_t start, std::uint32_t end, std::uint32_t unitBytes)
{
    if (start > end)
        std::swap(start, end);
    return (static_cast<std::uint64_t>(end - start) + 1) * unitBytes;
}

std::uint32_t TMemGroup::blockSize(std::uint32_t start, std::uint32_t end, std::uint32_t unitBytes)
{
    const std::uint64_t block = std::min<std::uint64_t>(rangeBytes(start, end, unitBytes) / kBlocksPerRange, kMaxBlock);
    const auto whole = static_cast<std::uint32_t>(block - block % unitBytes);
    return whole == 0 ? unitBytes : whole;
}

void TMemGroup::setMode(int mode)
{
    programmer::clearFlaggedBuffers();
    const MemCells& cells = memCells();
    if (cells.address)
        programmer::storeU32(cells.address, std::min(startAddress(), endAddress()));
    if (cells.mode)
        programmer::storeU32(cells.mode, static_cast<std::uint32_t>(mode == DG_MODE_COMPARE ? DG_MODE_READ : mode));
}

int TMemGroup::beginOperation(int mode)
{
    setMode(mode);
    return powered_ ? 1 : powerOnCheck();
}

int TMemGroup::doOperation(int mode, const char* message)
{
    return runUnitLoop(mode, message, deviceBuffer(), startAddress(), endAddress(), memDevice()->width);
}

void TMemGroup::reportFailure(int mode, const std::uint8_t* expected, const std::uint8_t* device, int count)
{
    const FailureText* text = failureText(mode);
    if (text)
        logPrintf(LogKind::Error, "%s", errorMessages[text->error]);
    if (mode == DG_MODE_BLANK_CHECK)
        deviceBlank_ = 0;
    if (option(DG_MOPT_OMIT_ERR_DATA) || (isProgramMode(mode) && option(DG_MOPT_OMIT_PROG_ERR_DATA)))
        return;
    const char* label = text ? statusMessages[text->label] : "";
    logPrintf(LogKind::Detail, label, hexBytesText(expected, count).c_str());
    logPrintf(LogKind::Detail, statusMessages[kMsgDeviceData], hexBytesText(device, count).c_str());
}

int TMemGroup::logDifference(std::uint32_t address, const std::uint8_t* device, const std::uint8_t* buffer, int count)
{
    return logPrintf(LogKind::Detail, "Address = %08lXh, Device data = %sh, Buffer data = %sh",
                     static_cast<unsigned long>(address), hexBytesText(device, count).c_str(),
                     hexBytesText(buffer, count).c_str());
}

void TMemGroup::logStopLine(int slot, std::uint32_t address)
{
    logPrintf(LogKind::Detail, statusMessages[slot], static_cast<unsigned long>(address),
              static_cast<long>(static_cast<std::int32_t>(address)));
}

int TMemGroup::runUnitLoop(int mode, const char* message, buffers::TBuffer& buffer, std::uint32_t start,
                           std::uint32_t end, std::int16_t width)
{
    const auto b = static_cast<std::uint32_t>(programmer::unitBytesOfWidth(width));
    logPrintf(LogKind::Detail, "%s", message);
    std::uint64_t total = rangeBytes(start, end, b);
    const std::uint32_t block = blockSize(start, end, b);
    int r = beginOperation(mode);
    if (r != 1)
        return r;
    const MemCells& cells = memCells();
    std::uint8_t* in = cells.dataIn;
    std::uint8_t* out = cells.dataOut;
    if (!in || !out || !cells.address)
        return 0;
    const auto unitAddress = [&cells] { return programmer::loadU32(cells.address); };
    userBreak_ = 0;
    std::vector<std::uint8_t> units(block + b);
    const bool fromBuffer = isProgramMode(mode) || mode == DG_MODE_VERIFY || mode == DG_MODE_COMPARE;

    // One unit, its bytes at unit in the unit buffer.
    const auto runUnit = [&](std::uint8_t* unit) {
        if (fromBuffer)
            std::memcpy(out, unit, b);
        switch (mode) {
        case DG_MODE_BLANK_CHECK:
        case DG_MODE_VERIFY:
        case DG_MODE_READ:
        case DG_MODE_COMPARE:
            if (!runStdFunction(FUN_LOAD))
                return UnitOutcome::Abort;
            break;
        case DG_MODE_PROGRAM:
        case DG_MODE_PROGRAM_VERIFY:
            std::memcpy(in, out, b);
            if (!runStdFunction(FUN_PROGRAM))
                return UnitOutcome::Abort;
            break;
        default:
            return UnitOutcome::Next;
        }
        const bool differs = std::memcmp(in, out, b) != 0;
        if (mode == DG_MODE_READ) {
            std::memcpy(unit, in, b);
        } else if (mode == DG_MODE_COMPARE) {
            if (differs && logDifference(unitAddress(), in, out, static_cast<int>(b)) && offerNextWorkDialog()) {
                userBreak_ = 1;
                return UnitOutcome::Stop;
            }
        } else if (differs) {
            reportFailure(mode, out, in, static_cast<int>(b));
            return UnitOutcome::Stop;
        }
        return UnitOutcome::Next;
    };

    if (mode == DG_MODE_BLANK_CHECK) {
        std::memset(out, memDevice()->blank, b);
        if (width % 8)
            out[b - 1] &= static_cast<std::uint8_t>(0xFF >> (8 - width % 8));
    }
    openWorkDialog(message, 1);
    UnitOutcome outcome = runStdFunction(FUN_DEVINIT) ? UnitOutcome::Next : UnitOutcome::Abort;
    if (outcome == UnitOutcome::Next)
        workSetRange(static_cast<std::uint32_t>(total), 0, block);
    while (outcome == UnitOutcome::Next && total > 0) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, block));
        const auto bufferAddress = static_cast<std::int32_t>(unitAddress() * b);
        if (fromBuffer)
            buffer.read(units.data(), bufferAddress, static_cast<std::int32_t>(n));
        for (std::uint32_t u = 0; u < n / b && outcome == UnitOutcome::Next; ++u) {
            outcome = runUnit(units.data() + u * b);
            if (outcome == UnitOutcome::Next)
                programmer::storeU32(cells.address, unitAddress() + 1);
        }
        if (outcome != UnitOutcome::Next)
            break;
        if (mode == DG_MODE_READ)
            buffer.write(units.data(), bufferAddress, static_cast<std::int32_t>(n));
        workStepBy(n);
        if (pollWorkDialog()) {
            userBreak_ = 1;
            outcome = UnitOutcome::Stop;
        }
        total -= n;
    }
    if (outcome != UnitOutcome::Abort)
        runStdFunction(FUN_DEVRESET);
    r = outcome == UnitOutcome::Next ? 1 : 0;
    if (userBreak_)
        logPrintf(LogKind::Error, "%s", errorMessages[kErrUserBreak]);
    if (r == 0 && !option(DG_MOPT_OMIT_ERR_ADDR)) {
        std::uint32_t address = unitAddress();
        if (option(DG_MOPT_DEC_ERR_ADDR))
            --address;
        logStopLine(kMsgStopAtDeviceAddress, address);
        if (b > 1)
            logStopLine(kMsgStopAtBufferAddress, address * b);
    }
    return r;
}

} // namespace groups
