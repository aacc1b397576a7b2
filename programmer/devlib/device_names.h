#pragma once
// The names shown for a device's type and adapter index. An index outside its table
// shows "?".
#include <cstddef>
#include <cstdint>

namespace programmer {

inline constexpr std::size_t kDeviceTypeCount = 4;
inline constexpr std::size_t kAdapterCount = 106;

// "EPROM", "PROM", "PLD", "MPU".
const char* deviceTypeName(std::uint32_t type);
// Row 0 "NONE", 1 "Customer Adapter", 2 the socket description of the status table,
// 3 to 105 "Adapter " and the row number.
const char* adapterName(std::uint32_t index);

} // namespace programmer
