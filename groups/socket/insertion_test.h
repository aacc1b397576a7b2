#pragma once
// The insertion test: from the programmer's socket contact scan, whether a device sits where
// its pin code expects it: every device pin touching, nothing outside, no empty adapter.
#include "groups/socket/socket_masks.h"
#include "programmer/devcode/pin_code.h"

#include <string>

namespace groups {

enum SocketStatus : int {
    DG_SOCKET_NO_DEVICE = 0,
    DG_SOCKET_EMPTY_ADAPTER = 1,
    DG_SOCKET_POOR_CONTACT = 2,
    DG_SOCKET_MISPLACED = 3, // also after a failed scan
    DG_SOCKET_OK = 4,
};

struct InsertionOutcome {
    int result = 0;                   // 1 only for DG_SOCKET_OK
    int status = DG_SOCKET_MISPLACED;
    bool scanned = false;             // the contact scan answered
    programmer::SocketMask present{}; // P after the judgement (valid when scanned)
};

// The masks of a pin code the judgement compares with (24 bits in each word).
struct PinMasks {
    programmer::SocketMask device{}, outside{}, ground{}, supply{};
    int pinCount = 0;
};
PinMasks pinMasksOf(const programmer::TPinCode& pins);

// Judges the two contact reports (the second counts only on the ground lines) against the masks
// and writes the message; a pure function of its inputs.
InsertionOutcome judgeInsertion(const ContactReport& first, const ContactReport& second, const PinMasks& pins,
                                bool adapterFlag, std::string& message);

// Reads the socket's contact reports and judges them against the pin code's masks; the message
// is written unless the scan failed.
InsertionOutcome socketInsertionTest(const programmer::TPinCode& pins, std::string& message, bool adapterFlag);

} // namespace groups
