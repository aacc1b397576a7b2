#pragma once
// The kernel status report that ends a device operation.

namespace groups {

// Logs the kernel text of the status in the colour of its severity; a link time-out with a
// programmer that still answers logs "Time-Out error !". A status outside 1 to 28 or a severity
// outside 0 to 3 logs "Error code = %d", in the error colour for such a severity.
void reportOpError(int status, int severity);

} // namespace groups
