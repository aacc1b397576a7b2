// The row-by-row walk of a JEDEC group: each used program record handed to the algorithm
// through the JEDEC cells, with the blank, program and verify comparisons, progress and Cancel.
#include "groups/jedec/jed_log_group.h"

#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/fusebuf/fuse_record.h"
#include "groups/base/and_bytes.h"
#include "programmer/devcode/dev.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/kernel/kernel.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include <algorithm>
#include <cstring>

namespace groups {

namespace {

// One record of the walk: Next goes on; Stop ends the walk (a comparison found a difference);
// Fail ends it after a failing kernel function.
enum class RecordOutcome { Next, Stop, Fail };

} // namespace

int TJedLogGroup::runFuseLoop(int mode, const char* message, buffers::TFuseBuffer& fuses, int& pass)
{
    int result = 1;
    pass = 1;
    openWorkDialog(message, 1);
    userBreak_ = 0;
    const LogicCells& cells = logicCells();
    const std::uint32_t n = fuses.n();
    const std::size_t bytes = std::min<std::size_t>(n, programmer::kKernelBufferSize);
    const std::uint32_t rows = fuses.rows();
    const std::uint32_t columns = fuses.columns();
    const std::uint32_t recordSize = fuses.recordSize();
    buffers::TFuseBuf work(n);
    workSetRange(rows * columns, 0, columns);
    const std::uint8_t blank = logDevice()->blank;

    const auto runs = [](StdFunction f) { return runStdFunction(f) != 0; };
    const auto differs = [&] { return std::memcmp(cells.dataIn, cells.dataOut, bytes) != 0; };
    const auto failed = [&](int error) {
        logPrintf(LogKind::Error, "%s", errorMessages[error]);
        pass = 0;
        return RecordOutcome::Stop;
    };
    // The record at offset, by mode.
    const auto handle = [&](std::int32_t offset) {
        std::uint8_t* data = work.dataBytes();
        const std::uint8_t* mask = work.maskBytes();
        switch (mode) {
        case DG_MODE_BLANK_CHECK:
            std::memset(data, blank, bytes);
            andBytes(data, mask, bytes);
            std::memcpy(cells.dataOut, data, bytes);
            if (!runs(FUN_LOAD))
                return RecordOutcome::Fail;
            andBytes(cells.dataIn, mask, bytes);
            if (differs()) {
                deviceBlank_ = 0;
                return failed(kErrNotBlank);
            }
            break;
        case DG_MODE_READ:
            std::memcpy(cells.dataOut, data, bytes);
            std::memcpy(cells.dataMask, mask, bytes);
            if (!runs(FUN_LOAD))
                return RecordOutcome::Fail;
            andBytes(cells.dataIn, mask, bytes);
            std::memcpy(data, cells.dataIn, bytes);
            fuses.programBuffer().write(work.bytes(), offset, static_cast<std::int32_t>(work.size()));
            break;
        case DG_MODE_PROGRAM:
            std::memcpy(cells.dataOut, data, bytes);
            std::memcpy(cells.dataIn, data, bytes);
            std::memcpy(cells.dataMask, mask, bytes);
            if (!runs(FUN_PROGRAM))
                return RecordOutcome::Fail;
            andBytes(cells.dataIn, mask, bytes);
            andBytes(cells.dataOut, mask, bytes);
            if (differs())
                return failed(kErrProgramError);
            break;
        case DG_MODE_VERIFY:
            std::memcpy(cells.dataOut, data, bytes);
            if (!runs(FUN_LOAD))
                return RecordOutcome::Fail;
            andBytes(cells.dataIn, mask, bytes);
            if (differs())
                return failed(kErrVerifyError);
            break;
        default: // the kernel functions of the operation run around the walk
            break;
        }
        return RecordOutcome::Next;
    };

    RecordOutcome outcome = RecordOutcome::Next;
    for (std::uint32_t row = 0; row < rows && outcome == RecordOutcome::Next; ++row) {
        programmer::storeU16(cells.row, static_cast<std::uint16_t>(row));
        for (std::uint32_t column = 0; column < columns && outcome == RecordOutcome::Next; ++column) {
            programmer::storeU16(cells.column, static_cast<std::uint16_t>(column));
            const auto offset = static_cast<std::int32_t>((std::uint64_t{row} * columns + column) * recordSize);
            fuses.programBuffer().read(work.bytes(), offset, static_cast<std::int32_t>(work.size()));
            if (work.used() == 0)
                continue;
            programmer::storeU32(cells.fuseType, work.code());
            outcome = handle(offset);
        }
        if (outcome == RecordOutcome::Fail) {
            result = 0;
            break;
        }
        if (outcome == RecordOutcome::Stop)
            break;
        workStep();
        if (pollWorkDialog()) {
            result = 0;
            userBreak_ = 1;
            break;
        }
    }
    return result;
}

int TJedLogGroup::doOperation(int mode, const char* message)
{
    logPrintf(LogKind::Detail, "%s", message);
    int pass = 0;
    bool walked = false;
    int r = beginOperation(mode);
    if (r)
        r = runStdFunction(FUN_DEVINIT);
    if (r) {
        r = runFuseLoop(mode, message, *fuseBuffer_, pass);
        walked = true;
        if (r)
            runStdFunction(FUN_DEVRESET);
    }
    if (userBreak_)
        logPrintf(LogKind::Error, "%s", errorMessages[kErrUserBreak]);
    return walked && r && pass ? 1 : 0;
}

} // namespace groups
