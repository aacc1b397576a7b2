#include "groups/socket/insertion_test.h"

namespace groups {

// Temporary stand-in: no scan.
InsertionOutcome socketInsertionTest(const programmer::TPinCode&, std::string&, bool) { return {}; }

} // namespace groups
