#pragma once
// A supply as the operation texts print it.
#include <cstdint>
#include <string>

namespace groups {

// The supply (10 mV units) in volts with three significant digits in the shortest form, as
// "%.3g" prints in the C locale: 475 gives "4.75", 500 gives "5".
std::string supplyVoltsText(std::int32_t supply);

} // namespace groups
