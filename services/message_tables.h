#pragma once
// The numbered texts every part of the control program reports with, byte for byte.
#include <cstdint>

extern const char* const statusMessages[65];
extern const char* const errorMessages[48];
// One-line hints beside the status line, by slot; unused slots are "".
extern const char* const hintTexts[32];
extern const char* const workFileNames[11];
// Kernel status texts by status code; code 0 has none.
extern const char* const kernelMessages[29];

// The slots that code reads by name, each named after its text.
enum StatusSlot : std::uint8_t {
    kMsgPlccSocket = 0,
    kMsgMosTech64K = 1,
    kMsgTekHex64K = 2,
    kMsgProgrammerAtLpt = 3,
    kMsgRemoveDevice = 4,
    kMsgStopAtDeviceAddress = 5,
    kMsgStopAtBufferAddress = 6,
    kMsgStopAtAddress = 7,
    kMsgBlankChecking = 8,
    kMsgBlankCheckComplete = 9,
    kMsgVerifying = 10,
    kMsgVerifyComplete = 11,
    kMsgProgramming = 12,
    kMsgProgrammingAndVerifying = 13,
    kMsgProgrammingComplete = 14,
    kMsgPreErasing = 15,
    kMsgErasing = 16,
    kMsgEraseComplete = 17,
    kMsgReading = 18,
    kMsgReadComplete = 19,
    kMsgCompare = 20,
    kMsgCompareComplete = 21,
    kMsgMemoryProtecting = 22,
    kMsgMemoryProtectComplete = 23,
    kMsgSecurityFuseProgramming = 26,
    kMsgSecureComplete = 27,
    kMsgFunctionTestComplete = 29,
    kMsgReadingFile = 30,
    kMsgReadFileComplete = 31,
    kMsgWritingFile = 32,
    kMsgWriteFileComplete = 33,
    kMsgBytesWritten = 34,
    kMsgBytesRead = 35,
    kMsgLogFileHeader = 36,
    kMsgBlankState = 37,
    kMsgEraseState = 38,
    kMsgPreEraseState = 39,
    kMsgBufferData = 40,
    kMsgDeviceData = 41,
    kMsgSearchNotFound = 42,
    kMsgInvalidCharacters = 43,
    kMsgNumberFrom = 44,
    kMsgNumberTo = 45,
    kMsgVectorPinsUnmatched = 54,
    kMsgNoTestVectors = 55,
    kMsgNoFile = 56,
    kMsgUserInput = 57,
    kMsgReadFromDevice = 58,
    kMsgJedecGeneratedBy = 64,
};
enum ErrorSlot : std::uint8_t {
    kErrUserBreak = 0,
    kErrNotBlank = 1,
    kErrEraseError = 2,
    kErrPreErasingError = 3,
    kErrProgramError = 4,
    kErrVerifyError = 5,
    kErrManCodeUnmatched = 6,
    kErrDevCodeUnmatched = 7,
    kErrDemoMode = 8,
    kErrPowerOnProgrammer = 9,
    kErrTimeOut = 10,
    kErrInsertedBackwards = 11,
    kErrUpgradeRequired = 19,
    kErrCannotOpenFile = 20,
    kErrFileWrite = 21,
    kErrFileReadIncomplete = 22,
    kErrFileAddressPastSize = 23,
    kErrDataVersion = 24,
    kErrNotFoundRetry = 25,
    kErrNotFound = 26,
    kErrInDemoMode = 27,
    kErrNoMemory = 28,
    kErrErrorAtPin = 35,
    kErrWrongFileFormat = 36,
    kErrFileNotMatched = 37,
    kErrUnexpectedEnd = 38,
    kErrUnexpectedCode = 39,
    kErrRecordLength = 40,
    kErrRecordChecksum = 41,
    kErrFileExistsOverwrite = 43,
    kErrAskProgramNotBlank = 44,
    kErrAskSecure = 46,
    kErrAskErase = 47,
};
enum WorkFileSlot : std::uint8_t {
    kWorkFileTransferTemp = 3,
    kWorkFilePortIndex = 4,
    kWorkFileMsgLog = 5,
    kWorkFileLastStatus = 7,
    kWorkFileHelp = 9,
    kWorkFileFirmwareNotice = 10,
};

// The hint of a help context; "" for a context without one.
const char* hintTextForContext(std::uint16_t helpCtx);
