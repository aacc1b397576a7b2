// The EPROM byte stream: once DEVINIT has put the programmer into streaming, every pin-channel
// byte is data for the next unit and answers the verdict on the unit before it. The first unit's
// bytes prime the stream, each later unit's first byte carries the verdict of the one before,
// and the last verdict comes with the final status read, so k units of one byte take k + 1
// transfers.
#include "groups/eprom/eprom_group.h"

#include "buffers/buffer.h"
#include "programmer/commands/device_commands.h"
#include "programmer/primitives/stream.h"
#include "services/message_tables.h"
#include "services/operator_services.h"
#include "wire/wire_protocol.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace groups {

namespace {

enum class Outcome { Next, Stop };

} // namespace

int TEPROMGroup::runStream(const StreamStyle& style, int mode, const char* message)
{
    const auto row = std::find_if(style.modes.begin(), style.modes.end(), [mode](const StreamMode& m) { return m.mode == mode; });
    const StreamWork work = row == style.modes.end() ? StreamWork::None : row->work;
    const StreamSource source = row == style.modes.end() ? StreamSource::None : row->source;
    const std::uint32_t timeout = mode == DG_MODE_PRE_ERASE || mode == DG_MODE_ERASE ? style.eraseTimeout : style.timeout;
    const std::uint32_t b = style.unitBytes;
    logPrintf(LogKind::Detail, "%s", message);
    std::uint32_t& start = startAddress();
    std::uint32_t& end = endAddress();
    if (start > end)
        std::swap(start, end);
    std::uint64_t total = rangeBytes(start, end, b);
    const std::uint32_t block = blockSize(start, end, b);
    int r = beginOperation(mode);
    if (r != 1)
        return r;

    openWorkDialog(message, 1);
    userBreak_ = 0;
    int pass = 1;
    std::vector<std::uint8_t> units(block + b);
    std::vector<std::uint8_t> device(b);
    std::uint32_t address = start;
    setBlankValue(static_cast<int>(heldMode()));
    if (source == StreamSource::Expected)
        std::fill(units.begin(), units.end(), expected_);

    // The unit at p (its bytes, then the next unit's) through the pipeline.
    const auto streamUnit = [&](const std::uint8_t* p) {
        if (address == start)
            for (std::uint32_t k = 0; k < b; ++k)
                if (!programmer::sendStreamByte(pass, p[k]))
                    return Outcome::Stop;
        if (address == end) {
            std::uint8_t status = 0;
            if (!programmer::readStreamByte(status))
                return Outcome::Stop;
            pass = (status & wire::stream::kFinalPass) ? 1 : 0;
        } else {
            if (!programmer::sendStreamByte(pass, p[b]))
                return Outcome::Stop;
            int ignored = 1;
            for (std::uint32_t k = 1; k < b && pass; ++k)
                if (!programmer::sendStreamByte(ignored, p[b + k]))
                    return Outcome::Stop;
        }
        if (pass)
            return Outcome::Next;
        for (std::uint8_t& byte : device)
            if (!programmer::readStreamByte(byte))
                return Outcome::Stop;
        reportFailure(mode, p, device.data(), static_cast<int>(b));
        return Outcome::Stop;
    };
    const auto readBytes = [&](std::uint8_t* out) {
        for (std::uint32_t k = 0; k < b; ++k)
            if (!readUnit(address == start, address == end, out[k]))
                return false;
        return true;
    };
    const auto unit = [&](std::uint8_t* p) {
        switch (work) {
        case StreamWork::Read:
            return readBytes(p) ? Outcome::Next : Outcome::Stop;
        case StreamWork::Compare:
            if (!readBytes(device.data()))
                return Outcome::Stop;
            if (std::memcmp(device.data(), p, b) != 0 && logDifference(address, device.data(), p, static_cast<int>(b))) {
                if (offerNextWorkDialog()) {
                    userBreak_ = 1;
                    return Outcome::Stop;
                }
                programmer::setStreamTimeout(timeout);
            }
            return Outcome::Next;
        case StreamWork::Stream:
            return streamUnit(p);
        case StreamWork::None:
            break;
        }
        return Outcome::Next;
    };

    if (!runStdFunction(FUN_DEVINIT)) {
        r = 0;
    } else {
        workSetRange(static_cast<std::uint32_t>(total), 0, block);
        programmer::setStreamTimeout(timeout);
        Outcome outcome = Outcome::Next;
        while (outcome == Outcome::Next && total > 0) {
            const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, block));
            programmer::setStreamTimeout(timeout);
            const auto bufferAddress = static_cast<std::int32_t>(address * b);
            if (source == StreamSource::Buffer)
                deviceBuffer().read(units.data(), bufferAddress, static_cast<std::int32_t>(n + b));
            for (std::uint32_t u = 0; u < n / b && outcome == Outcome::Next; ++u) {
                outcome = unit(units.data() + u * b);
                if (outcome == Outcome::Next)
                    ++address;
            }
            if (outcome != Outcome::Next)
                break;
            if (work == StreamWork::Read)
                deviceBuffer().write(units.data(), bufferAddress, static_cast<std::int32_t>(n));
            if (style.progressByBytes)
                workStepBy(n);
            else
                workStep();
            if (pollWorkDialog()) {
                userBreak_ = 1;
                outcome = Outcome::Stop;
            }
            total -= n;
        }
        r = outcome == Outcome::Next ? 1 : 0;
        runStdFunction(FUN_DEVRESET);
    }

    if (userBreak_)
        logPrintf(LogKind::Error, "%s", errorMessages[kErrUserBreak]);
    if (r == 0) {
        if (style.stopLinesPerUnit) {
            logStopLine(kMsgStopAtDeviceAddress, address);
            logStopLine(kMsgStopAtBufferAddress, address * b);
        } else {
            logStopLine(kMsgStopAtAddress, address);
        }
    }
    return r;
}

} // namespace groups
