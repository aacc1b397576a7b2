#pragma once
// Temporary stand-in with the socket insertion test's interface; the real one replaces it.
#include "programmer/devcode/pin_code.h"

#include <string>

namespace groups {

enum SocketStatus : int {
    DG_SOCKET_NO_DEVICE = 0,
    DG_SOCKET_EMPTY_ADAPTER = 1,
    DG_SOCKET_POOR_CONTACT = 2,
    DG_SOCKET_MISPLACED = 3,
    DG_SOCKET_OK = 4
};

struct InsertionOutcome {
    int result = 0;                   // 1 only for DG_SOCKET_OK
    int status = DG_SOCKET_MISPLACED;
    bool scanned = false;             // the contact scan answered
    programmer::SocketMask present{}; // P after the scan (valid when scanned)
};

// Reads the socket's contact reports and judges them against the pin code's masks; the message
// is written unless the scan failed.
InsertionOutcome socketInsertionTest(const programmer::TPinCode& pins, std::string& message, bool adapterFlag);

} // namespace groups
