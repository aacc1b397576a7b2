#include "groups/options/option_layouts.h"

namespace groups {

namespace {

// The memory operation options.
const char* const memOptChecks[] = {
    "Insertion Test",
    "Device ID Check",
    "Blank Check",
    "Program",
    "Verify Passes",
    "Memory Protected",
    "Auto-Increment",
    "Dummy OmitErrData",
    "Dummy OmitErrAddr",
    "Dummy DecErrAddr",
    "Dummy OmitProgErrData",
    "Dummy OmitProgVfy",
    "Auto Erase/OvrWr.",
    "Prog.Encrypt.Tbl.",
    "Decrypt WhileRead",
    "Dummy OmitMemProtMsg",
};
const char* const memOptRadio0[] = {"1.Twice VCC \xF1 5%   ", "2.Twice VCC \xF1 10%  ", "3.Once                 "};
const char* const memOptRadio1[] = {"1.Binary               ", "2.ASCII Hex.           ", "3.ASCII Decimal        ", "4.Modulo-26            "};
const char* const memOptRadio2[] = {"1.Mult.VCCmin/max", "2.Once VCC       "};
const OptRadioGroupT memOptRadios[] = {
    {"~V~erify option", 3, memOptRadio0},
    {"AutoInc.~d~ata format", 4, memOptRadio1},
    {"~V~erify option", 2, memOptRadio2},
};
const OptNumFieldT memOptNums[] = {
    {"~S~tart Address", 10, 16, 0xFFFFFFFF, 0},
    {"~E~nd Address  ", 10, 16, 0xFFFFFFFF, 0},
    {"~B~uffer Size  ", 10, 16, 0xFFFFFFFF, 0},
    {"AutoInc.S~t~art", 10, 16, 0xFFFFFFFF, 0},
    {"AutoInc.E~n~d", 10, 16, 0xFFFFFFFF, 0},
    {"AutoInc.V~a~lue", 10, 16, 0xFFFFFFFF, 0},
};

// The logic operation options.
const char* const logicOptChecks[] = {
    "Insertion Test",
    "Blank Check",
    "Program",
    "Verify",
    "Function Test",
    "Secure aft.Prog.",
    "FunTst aft.Secure",
    "Auto Erase/OvrWr.",
};
const char* const logicOptRadio0[] = {"1.Twice VCC \xF1 5%   ", "2.Twice VCC \xF1 10%  ", "3.Once                 "};
const char* const logicOptRadio1[] = {"Error only             ", "All                    ", "Step by step           "};
const char* const logicOptRadio2[] = {"Low                    ", "High                   ", "HighZ                  "};
const OptRadioGroupT logicOptRadios[] = {
    {"~F~unTest Voltage", 3, logicOptRadio0},
    {"FunTest ~D~isplay", 3, logicOptRadio1},
    {"~V~ector 'X's State", 3, logicOptRadio2},
};

// The memory configuration.
const char* const memCfgChecks[] = {
    "Prot.Reg.Disable",
};
const char* const memCfgRadio0[] = {"1.WPEN = 0", "2.WPEN = 1"};
const char* const memCfgRadio1[] = {"1.None       (00)", "2.Protect 1/4(01)", "3.Protect 1/2(10)", "4.Protect All(11)"};
const char* const memCfgRadio2[] = {"RESET#/OE (LOW)", "RESET/#OE (HIGH)"};
const char* const memCfgRadio3[] = {"1. 1.4 Sec  (00)", "2. 600 mSec (01)", "3. 200 mSec (10)", "4. Disabled (11)"};
const OptRadioGroupT memCfgRadios[] = {
    {"Write-Protect Enable", 2, memCfgRadio0},
    {"Block Protect", 4, memCfgRadio1},
    {"Polarity of RESET/OE", 2, memCfgRadio2},
    {"Watchdog Timer", 4, memCfgRadio3},
};
const OptNumFieldT memCfgNums[] = {
    {"~H~i.EnduranceBlk", 10, 16, 0xF, 0},
    {"Secu. ~S~tart Blk", 10, 16, 0xF, 0},
    {"Secu. ~N~o.Of Blk", 10, 16, 0x10, 0},
    {"Prot.Reg. (*2)", 12, 16, 0x200, 0},
};

// The Xilinx PROM configuration.
const char* const xiPromCfgRadio0[] = {"~L~ow", "~H~igh"};
const OptRadioGroupT xiPromCfgRadios[] = {
    {"~R~eset polarity", 2, xiPromCfgRadio0},
};

// The microcontroller configuration.
const char* const mpuCfgChecks[] = {
    "WDT Enable",
    "LowNoise",
    "RC OSC",
    "RAM Protect",
    "4K ROM Select",
    "AutoLatch Disable",
    "WDT Perm Enable",
    "No OSC Fdbk Res.",
    "HVD Kill Bit",
    "Low Freq OSC",
    "XTAL OSC Option",
    "EPROM Protect",
    "RCEN:int RC sel'd",
    "SPIEN:Serial prog",
    "FSTRT:Short start",
    "Dis.EPROM/TestMd",
};
const char* const mpuCfgRadio0[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 1,2"};
const char* const mpuCfgRadio1[] = {"1.External", "2.RC", "3.Crystal Osc"};
const char* const mpuCfgRadio2[] = {"1.128-Byte", "2.64-Byte"};
const OptRadioGroupT mpuCfgRadios[] = {
    {"Lock Bits Program", 3, mpuCfgRadio0},
    {"Clock Option", 3, mpuCfgRadio1},
    {"RAM Size", 2, mpuCfgRadio2},
};
const OptNumFieldT mpuCfgNums[] = {
    {"Customer's OP0", 4, 16, 0xFF, 0},
    {"Customer's OP1", 4, 16, 0xFF, 0},
    {"Customer's OP2", 4, 16, 0xFF, 0},
    {"Customer's OP3", 4, 16, 0xFF, 0},
};

// The second microcontroller configuration.
const char* const xMpuCfgChecks[] = {
    "EEON",
    "ROMON",
    "NOCOP",
    "NOSEC",
    "PAREN",
    "CLKX",
    "(NOT USED)",
    "ROMAD",
    "EEON",
    "(NOT USED)",
    "NOCOP",
    "NOSEC",
    "EE0",
    "EE1",
    "EE2",
    "EE3",
    "Lock bit",
    "MOVC execute",
    "EnWDT_Bit",
    "WDog_B2",
    "WDog_B3",
    "EnSVS_Bit",
    "LB1",
    "LB2",
    "LB3",
};
const char* const xMpuCfgRadio0[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 1,2", "4.Lock Bit 1,2,3"};
const char* const xMpuCfgRadio1[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 1,2"};
const char* const xMpuCfgRadio2[] = {"1.R/W Protected", "2.Write Protected", "3.Read Protected", "4.No Protection"};
const char* const xMpuCfgRadio3[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 2,3", "4.Lock Bit 1,2,3"};
const OptRadioGroupT xMpuCfgRadios[] = {
    {"~L~ock Bits Program", 4, xMpuCfgRadio0},
    {"~L~ock Bits Program", 3, xMpuCfgRadio1},
    {"~S~ecure bit Program", 4, xMpuCfgRadio2},
    {"~L~ock Bits Program", 4, xMpuCfgRadio3},
};
const OptNumFieldT xMpuCfgNums[] = {
    {"OPTION BYTE", 6, 16, 0xFF, 0},
    {"MCON Register", 6, 16, 0xFF, 0},
};

// The PIC configuration.
const char* const picCfgChecks[] = {
    "WDT Enable",
    "PWR Timer Enable",
    "Brown Out Enable",
    "MCLR Enable",
    "PWR Timer Disable",
    "Parity Error En.",
};
const char* const picCfgRadio0[] = {"1.LF-Low Freq", "2.XT-Standard", "3.HS-High Speed", "4.RC"};
const char* const picCfgRadio1[] = {"1.All Memory", "2.Upper 3/4 ", "3.Upper 1/2", "4.Protection Off"};
const char* const picCfgRadio2[] = {"1.All Memory", "2.Protection Off"};
const char* const picCfgRadio3[] = {"1.All Memory", "2.Upper 1/2", "3.Protection Off"};
const char* const picCfgRadio4[] = {"1.LP Osc", "2.XT Osc", "3.IntRC Osc", "4.ExtRC Osc"};
const char* const picCfgRadio5[] = {"1.Protected", "2.Unprotected"};
const char* const picCfgRadio6[] = {"1.LF", "2.RC", "3.XT", "4.EC"};
const char* const picCfgRadio7[] = {"1.WDT off", "2.WDT  64", "3.WDT 256", "4.WDT   1"};
const char* const picCfgRadio8[] = {"1.uC(Protect)", "2.Extended uC", "3.uC", "4.uP"};
const char* const picCfgRadio9[] = {"1.Protected", "2.Unprotected"};
const char* const picCfgRadio10[] = {"1.HS Osc", "2.Internal RC Osc"};
const char* const picCfgRadio11[] = {"1.WDT off", "2.WDT  64", "3.WDT 256", "4.WDT   0"};
const char* const picCfgRadio12[] = {"1. Disabled", "2. Enabled"};
const OptRadioGroupT picCfgRadios[] = {
    {"Oscillator Type", 4, picCfgRadio0},
    {"Code Protection", 4, picCfgRadio1},
    {"Code_Protection(Read)", 2, picCfgRadio2},
    {"Code Protection", 3, picCfgRadio3},
    {"Oscillator Type", 4, picCfgRadio4},
    {"Code Memory", 2, picCfgRadio5},
    {"Oscillator Select", 4, picCfgRadio6},
    {"WDT Prescale", 4, picCfgRadio7},
    {"uP Mode", 4, picCfgRadio8},
    {"Calibration Memory", 2, picCfgRadio9},
    {"Oscillator Type", 2, picCfgRadio10},
    {"WDT Prescaler", 4, picCfgRadio11},
    {"Brown-out Detect Ckt", 2, picCfgRadio12},
};
const OptNumFieldT picCfgNums[] = {
    {"ID0", 8, 16, 0xFFFF, 0},
    {"ID1", 8, 16, 0xFFFF, 0},
    {"ID2", 8, 16, 0xFFFF, 0},
    {"ID3", 8, 16, 0xFFFF, 0},
};

// The encryption-array configuration.
const char* const encAryCfgChecks[] = {
    "Lock Bit #1",
    "Lock Bit #2",
    "Lock Bit #3",
};
const char* const encAryCfgRadio0[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 1&2", "4.Lock Bit 1&2&3"};
const char* const encAryCfgRadio1[] = {"1.No Lock Bits", "2.Lock Bit 1", "3.Lock Bit 1&2"};
const char* const encAryCfgRadio2[] = {"1.WatchDog POR= 1", "2.WatchDog POR= 0"};
const char* const encAryCfgRadio3[] = {"Level 0", "Level 1", "Level 2", "Level 3"};
const char* const encAryCfgRadio4[] = {"1.No Secu. Bits ", "2.Security Bit1", "3.Security Bit2"};
const OptRadioGroupT encAryCfgRadios[] = {
    {"~L~ock Bits Program", 4, encAryCfgRadio0},
    {"~L~ock Bits Program", 3, encAryCfgRadio1},
    {"~W~atchDog POR", 2, encAryCfgRadio2},
    {"~P~rotection Level", 4, encAryCfgRadio3},
    {"~P~rogram security bit", 3, encAryCfgRadio4},
};
const OptNumFieldT encAryCfgNums[] = {
    {"Config~0~", 6, 16, 0xFF, 0},
    {"Config~1~", 6, 16, 0xFF, 0},
    {"Config~2~", 6, 16, 0xFF, 0},
    {"Config~3~", 6, 16, 0xFF, 0},
    {"Config~4~", 6, 16, 0xFF, 0},
    {"Config~5~", 6, 16, 0xFF, 0},
    {"Config~6~", 6, 16, 0xFF, 0},
    {"Config~7~", 6, 16, 0xFF, 0},
};

template <class T, std::size_t N>
constexpr std::int16_t count(const T (&)[N]) { return static_cast<std::int16_t>(N); }

} // namespace

const OptCfigDescT memOptDesc = {memOptChecks, count(memOptChecks), memOptRadios, count(memOptRadios), memOptNums, count(memOptNums)};
const OptCfigDescT logicOptDesc = {logicOptChecks, count(logicOptChecks), logicOptRadios, count(logicOptRadios), nullptr, 0};
const OptCfigDescT memCfgDesc = {memCfgChecks, count(memCfgChecks), memCfgRadios, count(memCfgRadios), memCfgNums, count(memCfgNums)};
const OptCfigDescT xiPromCfgDesc = {nullptr, 0, xiPromCfgRadios, count(xiPromCfgRadios), nullptr, 0};
const OptCfigDescT mpuCfgDesc = {mpuCfgChecks, count(mpuCfgChecks), mpuCfgRadios, count(mpuCfgRadios), mpuCfgNums, count(mpuCfgNums)};
const OptCfigDescT xMpuCfgDesc = {xMpuCfgChecks, count(xMpuCfgChecks), xMpuCfgRadios, count(xMpuCfgRadios), xMpuCfgNums, count(xMpuCfgNums)};
const OptCfigDescT picCfgDesc = {picCfgChecks, count(picCfgChecks), picCfgRadios, count(picCfgRadios), picCfgNums, count(picCfgNums)};
const OptCfigDescT encAryCfgDesc = {encAryCfgChecks, count(encAryCfgChecks), encAryCfgRadios, count(encAryCfgRadios), encAryCfgNums, count(encAryCfgNums)};

} // namespace groups
