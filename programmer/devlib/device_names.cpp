/*
 * Maps type and adapter numbers to display text, falling back to a fixed string for numbers
 * outside the tables.
 */
#include "programmer/devlib/device_names.h"

#include "services/message_tables.h"

#include <array>
#include <string>

namespace programmer {

namespace {

constexpr const char* kUnknown = "?";
constexpr std::array<const char*, kDeviceTypeCount> kTypeNames = {"EPROM", "PROM", "PLD", "MPU"};

const std::array<std::string, kAdapterCount>& adapterTable()
{
    // Filled on the first call, because row 2 is taken from the status messages and the others are
    // composed. The strings then stay put, which keeps the pointers returned by adapterName valid.
    static const std::array<std::string, kAdapterCount> table = [] {
        std::array<std::string, kAdapterCount> rows;
        rows[0] = "NONE";
        rows[1] = "Customer Adapter";
        rows[2] = statusMessages[kMsgPlccSocket];
        for (std::size_t i = 3; i < kAdapterCount; ++i)
            rows[i] = "Adapter " + std::to_string(i);
        return rows;
    }();
    return table;
}

} // namespace

const char* deviceTypeName(std::uint32_t type) { return type < kTypeNames.size() ? kTypeNames[type] : kUnknown; }

const char* adapterName(std::uint32_t index)
{
    return index < kAdapterCount ? adapterTable()[index].c_str() : kUnknown;
}

} // namespace programmer
