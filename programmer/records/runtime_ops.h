#pragma once
// The run-time ops of compiled word code, the one table of them: for each op its number (the
// enum), its name in listings, the words of its operands and the interpreter handler that
// carries it out. A number missing from the table is no op; the interpreter stops on it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace programmer {

enum class RuntimeOp : std::uint16_t {
    kPin = 0,
    kCmd = 1,
    kSetDac = 2,
    kSetDacV = 3,
    kLoopConnect = 4,
    kLoopDisconnect = 5,
    kLoopPin = 6,
    kPinList = 7,
    kLevelsTo = 8,
    kLevels = 9,
    kLevelsD = 10,
    kReadLevels = 11,
    kShiftOut = 12,
    kShiftOutD = 13,
    kShiftIn = 14,
    kShiftOutR = 15,
    kShiftOutRD = 16,
    kShiftInR = 17,
    kPulse = 18,
    kShiftOutN = 19,
    kShiftOutDN = 20,
    kShiftInN = 21,
    kShiftOutRN = 22,
    kShiftOutRDN = 23,
    kShiftInRN = 24,
    kPulseN = 25,
    kRamp = 26,
    kRaise = 27,
    kLower = 28,
    kStep = 29,
    kDelay = 30,
    kVPulse = 31,
    kLoopDelay = 32,
    kLoopVPulse = 33,
    kReverse = 34,
    kWaitVar = 35,
    kWait = 36,
    kCall = 37,
    kPinByte = 38,
    kCmdByte = 39,
    kLoad = 40,
    kLoadVar = 41,
    kPutBits = 42,
    kFillBitsB = 43,
    kFillBits = 44,
    kCopyBits = 45,
    kCopyBitsBD = 46,
    kCopyBitsBS = 47,
    kCopyBitsBB = 48,
    kSetBitB = 49,
    kSetBit = 50,
    kCopyBit = 51,
    kCopyBytes = 52,
    kLogic = 53,
    kLogicD = 54,
    kArith = 55,
    kArithD = 56,
    kInc = 57,
    kDec = 58,
    kScatter = 59,
    kGather = 60,
    kFill = 61,
    kImageFn = 62,
    kDriverRow = 63,
    kVhh2Off = 64,
    kLevelWord = 65,
    kTableWord = 66,
    kWaitPin = 67,
    kWaitPinB = 68,
    kWaitList = 69,
    kWaitListB = 70,
    kWaitReady = 71,
    kCmp = 74,
    kCmpD = 75,
    kJump = 76,
    kTimeout = 77,
    kTimeoutB = 78,
    kOverCurrent = 79,
    kPowerDown = 80,
    kPowerOff = 81,
    kExit = 82,
    kStatus = 83,
    kNop = 84,
    kSetField = 85,
    kSetFieldB = 86,
    kSetFieldI = 87,
    kSetFieldIB = 88,
    kGetField = 90,
    kGetFieldI = 92,
    kPinLoop = 93,
    kEndPinLoop = 94,
    kReadByte = 95,
    kSetParam = 96,
    kGetParam = 97,
    kLoopGround = 98,
    kReadMem = 101,
    kReadMemD = 102,
    kWriteMem = 103,
    kWriteMemD = 104,
    kMemSize = 105,
    kMemResize = 106,
    kReadFuse = 107,
    kReadFuseI = 108,
    kWriteFuse = 109,
    kWriteFuseI = 110,
    kFuseCode = 111,
    kLog = 112,
    kSense = 113,
    kImage = 114,
    kCopyBytesBD = 115,
    kCopyBytesBS = 116,
    kCopyBytesBB = 117,
};

// The interpreter's handlers, each carrying out a group of ops.
enum class RuntimeHandler : std::uint8_t {
    kPins,     // socket lines, pin lists, bytes sent from buffers
    kShifts,   // bit streams and counted pulses
    kTimed,    // ramps, delays, pulses, images, power, link settings
    kBuffers,  // bits, bytes, arithmetic and variable parameters in the buffers
    kTables,   // scatter, gather and table words by the data of a function
    kWaits,    // waits timed on the PC
    kOptions,  // fields of the options and the configuration block
    kMemory,   // the device memory buffer
    kFuses,    // the auxiliary fuse buffer
    kCall,
    kCompare,
    kJump,
    kExit,
    kStatus,
    kNothing,
    kPinLoop,
    kPinLoopBack,
    kLog,
};

// Operand words, one character each in a layout:
//   w a word, d two words (low first) taken as one value, o a jump offset word,
//   x the data bytes whose count is the operand before, two to a word (low byte first).
struct RuntimeOpInfo {
    RuntimeOp op;
    std::string_view name;
    std::string_view operands;
    RuntimeHandler handler;
};

// In op order.
inline constexpr std::array kRuntimeOps = [] {
    using O = RuntimeOp;
    using H = RuntimeHandler;
    return std::array{
        RuntimeOpInfo{O::kPin, "pin", "w", H::kPins},
        RuntimeOpInfo{O::kCmd, "cmd", "w", H::kPins},
        RuntimeOpInfo{O::kSetDac, "setdac", "w", H::kPins},
        RuntimeOpInfo{O::kSetDacV, "setdacv", "ww", H::kPins},
        RuntimeOpInfo{O::kLoopConnect, "loopconnect", "ww", H::kPins},
        RuntimeOpInfo{O::kLoopDisconnect, "loopdisconnect", "www", H::kPins},
        RuntimeOpInfo{O::kLoopPin, "looppin", "ww", H::kPins},
        RuntimeOpInfo{O::kPinList, "pinlist", "ww", H::kPins},
        RuntimeOpInfo{O::kLevelsTo, "levelsto", "ww", H::kPins},
        RuntimeOpInfo{O::kLevels, "levels", "ww", H::kPins},
        RuntimeOpInfo{O::kLevelsD, "levelsd", "wd", H::kPins},
        RuntimeOpInfo{O::kReadLevels, "readlevels", "ww", H::kPins},
        RuntimeOpInfo{O::kShiftOut, "shiftout", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutD, "shiftoutd", "wwdww", H::kShifts},
        RuntimeOpInfo{O::kShiftIn, "shiftin", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutR, "shiftoutr", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutRD, "shiftoutrd", "wwdww", H::kShifts},
        RuntimeOpInfo{O::kShiftInR, "shiftinr", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kPulse, "pulse", "www", H::kShifts},
        RuntimeOpInfo{O::kShiftOutN, "shiftoutn", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutDN, "shiftoutdn", "wwdww", H::kShifts},
        RuntimeOpInfo{O::kShiftInN, "shiftinn", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutRN, "shiftoutrn", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kShiftOutRDN, "shiftoutrdn", "wwdww", H::kShifts},
        RuntimeOpInfo{O::kShiftInRN, "shiftinrn", "wwwww", H::kShifts},
        RuntimeOpInfo{O::kPulseN, "pulsen", "www", H::kShifts},
        RuntimeOpInfo{O::kRamp, "ramp", "wwww", H::kTimed},
        RuntimeOpInfo{O::kRaise, "raise", "wwww", H::kTimed},
        RuntimeOpInfo{O::kLower, "lower", "wwww", H::kTimed},
        RuntimeOpInfo{O::kStep, "step", "www", H::kTimed},
        RuntimeOpInfo{O::kDelay, "delay", "www", H::kTimed},
        RuntimeOpInfo{O::kVPulse, "vpulse", "wwww", H::kTimed},
        RuntimeOpInfo{O::kLoopDelay, "loopdelay", "www", H::kTimed},
        RuntimeOpInfo{O::kLoopVPulse, "loopvpulse", "wwww", H::kTimed},
        RuntimeOpInfo{O::kReverse, "reverse", "ww", H::kBuffers},
        RuntimeOpInfo{O::kWaitVar, "waitvar", "w", H::kTimed},
        RuntimeOpInfo{O::kWait, "wait", "d", H::kTimed},
        RuntimeOpInfo{O::kCall, "call", "w", H::kCall},
        RuntimeOpInfo{O::kPinByte, "pinbyte", "ww", H::kPins},
        RuntimeOpInfo{O::kCmdByte, "cmdbyte", "ww", H::kPins},
        RuntimeOpInfo{O::kLoad, "load", "wwx", H::kBuffers},
        RuntimeOpInfo{O::kLoadVar, "loadvar", "www", H::kBuffers},
        RuntimeOpInfo{O::kPutBits, "putbits", "wwdw", H::kBuffers},
        RuntimeOpInfo{O::kFillBitsB, "fillbitsb", "wwww", H::kBuffers},
        RuntimeOpInfo{O::kFillBits, "fillbits", "wwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBits, "copybits", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBitsBD, "copybitsbd", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBitsBS, "copybitsbs", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBitsBB, "copybitsbb", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kSetBitB, "setbitb", "www", H::kBuffers},
        RuntimeOpInfo{O::kSetBit, "setbit", "www", H::kBuffers},
        RuntimeOpInfo{O::kCopyBit, "copybit", "wwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBytes, "copybytes", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kLogic, "logic", "wwww", H::kBuffers},
        RuntimeOpInfo{O::kLogicD, "logicd", "wwdw", H::kBuffers},
        RuntimeOpInfo{O::kArith, "arith", "www", H::kBuffers},
        RuntimeOpInfo{O::kArithD, "arithd", "wwd", H::kBuffers},
        RuntimeOpInfo{O::kInc, "inc", "w", H::kBuffers},
        RuntimeOpInfo{O::kDec, "dec", "w", H::kBuffers},
        RuntimeOpInfo{O::kScatter, "scatter", "ww", H::kTables},
        RuntimeOpInfo{O::kGather, "gather", "ww", H::kTables},
        RuntimeOpInfo{O::kFill, "fill", "www", H::kBuffers},
        RuntimeOpInfo{O::kImageFn, "imagefn", "w", H::kTimed},
        RuntimeOpInfo{O::kDriverRow, "driverrow", "www", H::kPins},
        RuntimeOpInfo{O::kVhh2Off, "vhh2off", "w", H::kPins},
        RuntimeOpInfo{O::kLevelWord, "levelword", "www", H::kPins},
        RuntimeOpInfo{O::kTableWord, "tableword", "ww", H::kTables},
        RuntimeOpInfo{O::kWaitPin, "waitpin", "wwww", H::kWaits},
        RuntimeOpInfo{O::kWaitPinB, "waitpinb", "wwww", H::kWaits},
        RuntimeOpInfo{O::kWaitList, "waitlist", "wwdww", H::kWaits},
        RuntimeOpInfo{O::kWaitListB, "waitlistb", "wwdww", H::kWaits},
        RuntimeOpInfo{O::kWaitReady, "waitready", "", H::kTimed},
        RuntimeOpInfo{O::kCmp, "cmp", "dwdo", H::kCompare},
        RuntimeOpInfo{O::kCmpD, "cmpd", "dwdo", H::kCompare},
        RuntimeOpInfo{O::kJump, "jump", "o", H::kJump},
        RuntimeOpInfo{O::kTimeout, "timeout", "w", H::kTimed},
        RuntimeOpInfo{O::kTimeoutB, "timeoutb", "w", H::kTimed},
        RuntimeOpInfo{O::kOverCurrent, "overcurrent", "", H::kTimed},
        RuntimeOpInfo{O::kPowerDown, "powerdown", "", H::kTimed},
        RuntimeOpInfo{O::kPowerOff, "poweroff", "", H::kTimed},
        RuntimeOpInfo{O::kExit, "exit", "w", H::kExit},
        RuntimeOpInfo{O::kStatus, "status", "ww", H::kStatus},
        RuntimeOpInfo{O::kNop, "nop", "", H::kNothing},
        RuntimeOpInfo{O::kSetField, "setfield", "wwww", H::kOptions},
        RuntimeOpInfo{O::kSetFieldB, "setfieldb", "wwww", H::kOptions},
        RuntimeOpInfo{O::kSetFieldI, "setfieldi", "wwww", H::kOptions},
        RuntimeOpInfo{O::kSetFieldIB, "setfieldib", "wwww", H::kOptions},
        RuntimeOpInfo{O::kGetField, "getfield", "wwww", H::kOptions},
        RuntimeOpInfo{O::kGetFieldI, "getfieldi", "wwww", H::kOptions},
        RuntimeOpInfo{O::kPinLoop, "pinloop", "wwo", H::kPinLoop},
        RuntimeOpInfo{O::kEndPinLoop, "endpinloop", "", H::kPinLoopBack},
        RuntimeOpInfo{O::kReadByte, "readbyte", "w", H::kPins},
        RuntimeOpInfo{O::kSetParam, "setparam", "ww", H::kBuffers},
        RuntimeOpInfo{O::kGetParam, "getparam", "ww", H::kBuffers},
        RuntimeOpInfo{O::kLoopGround, "loopground", "ww", H::kPins},
        RuntimeOpInfo{O::kReadMem, "readmem", "www", H::kMemory},
        RuntimeOpInfo{O::kReadMemD, "readmemd", "dww", H::kMemory},
        RuntimeOpInfo{O::kWriteMem, "writemem", "www", H::kMemory},
        RuntimeOpInfo{O::kWriteMemD, "writememd", "dww", H::kMemory},
        RuntimeOpInfo{O::kMemSize, "memsize", "w", H::kMemory},
        RuntimeOpInfo{O::kMemResize, "memresize", "w", H::kMemory},
        RuntimeOpInfo{O::kReadFuse, "readfuse", "www", H::kFuses},
        RuntimeOpInfo{O::kReadFuseI, "readfusei", "www", H::kFuses},
        RuntimeOpInfo{O::kWriteFuse, "writefuse", "www", H::kFuses},
        RuntimeOpInfo{O::kWriteFuseI, "writefusei", "www", H::kFuses},
        RuntimeOpInfo{O::kFuseCode, "fusecode", "w", H::kFuses},
        RuntimeOpInfo{O::kLog, "log", "ww", H::kLog},
        RuntimeOpInfo{O::kSense, "sense", "ww", H::kPins},
        RuntimeOpInfo{O::kImage, "image", "w", H::kTimed},
        RuntimeOpInfo{O::kCopyBytesBD, "copybytesbd", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBytesBS, "copybytesbs", "wwwww", H::kBuffers},
        RuntimeOpInfo{O::kCopyBytesBB, "copybytesbb", "wwwww", H::kBuffers},
    };
}();

// One past the highest op number: every word from here on is no op.
inline constexpr std::size_t kRuntimeOpLimit = static_cast<std::size_t>(kRuntimeOps.back().op) + 1;

namespace runtime_ops_detail {
inline constexpr auto kIndex = [] {
    std::array<std::int16_t, kRuntimeOpLimit> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < kRuntimeOps.size(); ++i)
        index[static_cast<std::size_t>(kRuntimeOps[i].op)] = static_cast<std::int16_t>(i);
    return index;
}();

constexpr bool inOrder()
{
    for (std::size_t i = 1; i < kRuntimeOps.size(); ++i)
        if (kRuntimeOps[i - 1].op >= kRuntimeOps[i].op)
            return false;
    return true;
}
static_assert(inOrder(), "run-time ops out of order or twice");
} // namespace runtime_ops_detail

// The entry of op word w; null when w is no op.
constexpr const RuntimeOpInfo* findRuntimeOp(std::uint16_t w)
{
    if (w >= kRuntimeOpLimit || runtime_ops_detail::kIndex[w] < 0)
        return nullptr;
    return &kRuntimeOps[static_cast<std::size_t>(runtime_ops_detail::kIndex[w])];
}

constexpr const RuntimeOpInfo& runtimeOpInfo(RuntimeOp op) { return *findRuntimeOp(static_cast<std::uint16_t>(op)); }

// Words of one operand of a fixed width (all but x).
constexpr std::size_t runtimeOperandWords(char kind) { return kind == 'd' ? 2 : 1; }

// Words of an instruction of op whose layout has no data (x): the op word and its operands.
constexpr std::size_t instructionWords(RuntimeOp op)
{
    std::size_t words = 1;
    for (char kind : runtimeOpInfo(op).operands)
        words += runtimeOperandWords(kind);
    return words;
}

} // namespace programmer
