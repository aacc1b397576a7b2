#include "ui/numeric/numeric_line.h"

#include "buffers/little_endian.h"
#include "framework/views/commands.h"
#include "services/message_tables.h"
#include "services/operator_services.h"
#include "ui/box/message_box.h"

#include <array>

namespace ui {

bool TNumericLine::valid(std::uint16_t command)
{
    if (command == framework::cmValid || command == framework::cmCancel)
        return TInputLine::valid(command);
    if (data.empty())
        setText("0");
    const std::string reason = problem();
    if (reason.empty())
        return TInputLine::valid(command);
    select();
    msgBox(reason, kBoxError);
    selectAll(true);
    return false;
}

void TNumericLine::putRecord(std::span<std::uint8_t> rec, std::uint32_t value)
{
    if (rec.size() < 4)
        return;
    buffers::putLE(rec.data(), value);
}

bool TNumericLine::getRecord(std::span<const std::uint8_t> rec, std::uint32_t& value)
{
    if (rec.size() < 4)
        return false;
    value = buffers::getLE<std::uint32_t>(rec.data());
    return true;
}

std::uint32_t TNumericLine::recordValue()
{
    std::array<std::uint8_t, 4> rec{};
    getData(rec);
    std::uint32_t value = 0;
    getRecord(rec, value);
    return value;
}

void TNumericLine::setRecordValue(std::uint32_t value)
{
    std::array<std::uint8_t, 4> rec{};
    putRecord(rec, value);
    setData(rec);
}

std::string invalidCharactersText(std::string_view rest)
{
    return std::string(statusMessages[kMsgInvalidCharacters]).append(rest).append(".");
}

std::string rangeText(std::string_view min, std::string_view max)
{
    return std::string(statusMessages[kMsgNumberFrom])
        .append(min)
        .append(statusMessages[kMsgNumberTo])
        .append(max)
        .append(".");
}

} // namespace ui
