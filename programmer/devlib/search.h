#pragma once
// The text search over the whole library, as the device selection runs it.
#include "programmer/devlib/vendor.h"

#include <string>
#include <string_view>

namespace programmer {

// The text as the search wants it: upper-cased, every blank (space) removed.
std::string normalizeSearchText(std::string_view text);

// Appends to shown, in the library's order, each vendor of all that matches the library's
// search text and type filter. Until one vendor has matched each is asked TVendor::match
// (so the first shown has its match list built), after that TVendor::hasMatch only.
void collectMatchingVendors(TVendorCollection& all, TVendorCollection& shown);

} // namespace programmer
