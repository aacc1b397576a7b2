// Algorithm text to stored bytes: every mnemonic gives the layout of its op, and bad text is
// refused with file and line.
#include "tools/asm/algorithm_text.h"
#include "tests/param_name.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::map<std::string, std::int16_t, std::less<>> kNames = {{"_VAR_VPP", 2}, {"_BUF_ADDR", 5}, {"_FUN_READ", 3}};

tools::NameLookup names()
{
    return [](std::string_view name) -> std::optional<std::int16_t> {
        const auto it = kNames.find(name);
        return it == kNames.end() ? std::nullopt : std::optional<std::int16_t>(it->second);
    };
}

struct TextCase {
    const char* text;
    Bytes bytes;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.text; }

class Assembles : public ::testing::TestWithParam<TextCase> {};

TEST_P(Assembles, ToTheOpLayout)
{
    Bytes out;
    std::string error;
    ASSERT_TRUE(tools::assembleAlgorithm(GetParam().text, "t.asm", 1, names(), out, error)) << error;
    EXPECT_EQ(out, GetParam().bytes);
}

// clang-format off
const std::vector<TextCase> kTexts = {
    TextCase{"supply v1", {0, 1}}, TextCase{"supply ch2 0x55", {1, 2, 0x55}}, TextCase{"supply ch3 v1", {2, 3, 1}},
    TextCase{"connect p1 v2", {3, 1, 2}}, TextCase{"disconnect p0 v1 1", {4, 0, 1, 1}},
    TextCase{"connect l2 v0", {5, 2, 0}}, TextCase{"disconnect l0 v3 2", {6, 0, 3, 2}},
    TextCase{"connect l0 1 v1", {7, 0, 1, 1}}, TextCase{"disconnect l0 0 v2 0", {8, 0, 0, 2, 0}},
    TextCase{"loopconnect l1 v2", {9, 1, 2}}, TextCase{"loopdisconnect l1 v2 1", {10, 1, 2, 1}},
    TextCase{"connect p2 ch3", {11, 2, 3}}, TextCase{"disconnect p3 ch0 1", {12, 3, 0, 1}},
    TextCase{"connect l0 ch1", {13, 0, 1}}, TextCase{"disconnect l0 ch2 0", {14, 0, 2, 0}},
    TextCase{"connect l2 1 ch3", {15, 2, 1, 3}}, TextCase{"disconnect l2 3 ch0 1", {16, 2, 3, 0, 1}},
    TextCase{"pin p1 2", {17, 1, 2}}, TextCase{"pins l0 7", {18, 0, 7}}, TextCase{"pin l0 1 1", {19, 0, 1, 1}},
    TextCase{"looppin l1 2", {20, 1, 2}}, TextCase{"levelsto l1 b3", {21, 1, 3}}, TextCase{"setbits l1 b3", {22, 1, 3}},
    TextCase{"setbits l1 0x12345678", {23, 1, 0x78, 0x56, 0x34, 0x12}}, TextCase{"readlevels l2 b4", {24, 2, 4}},
    TextCase{"shiftout p0 p1 b2 8 1", {25, 0, 1, 2, 8, 1}},
    TextCase{"shiftout p0 p1 0x01020304 16 0", {26, 0, 1, 4, 3, 2, 1, 16, 0}},
    TextCase{"shiftin p1 p0 b3 5 1", {27, 1, 0, 3, 5, 1}}, TextCase{"shiftoutr p2 p3 b4 7 0", {28, 2, 3, 4, 7, 0}},
    TextCase{"shiftoutr p3 p2 1 9 1", {29, 3, 2, 1, 0, 0, 0, 9, 1}}, TextCase{"shiftinr p0 p2 b5 6 1", {30, 0, 2, 5, 6, 1}},
    TextCase{"shiftout p0 p1 b2 b3 1", {31, 0, 1, 2, 3, 1}},
    TextCase{"shiftout p0 p1 0x800000ff b4 0", {32, 0, 1, 0xFF, 0, 0, 0x80, 4, 0}},
    TextCase{"shiftin p1 p2 b3 b4 0", {33, 1, 2, 3, 4, 0}}, TextCase{"shiftoutr p2 p1 b5 b6 1", {34, 2, 1, 5, 6, 1}},
    TextCase{"shiftoutr p3 p0 0x04030201 b7 1", {35, 3, 0, 1, 2, 3, 4, 7, 1}},
    TextCase{"shiftinr p0 p3 b6 b7 0", {36, 0, 3, 6, 7, 0}},
    TextCase{"pulse p1 0x1234 2", {37, 1, 0x34, 0x12, 2}}, TextCase{"pulse p2 b5 1", {38, 2, 5, 1}},
    TextCase{"ramp p0 v1 v2 v3", {39, 0, 1, 2, 3}}, TextCase{"raise p1 1 v2 v4", {40, 1, 1, 2, 4}},
    TextCase{"lower p2 v3 0 v4", {41, 2, 3, 0, 4}}, TextCase{"step p3 v1 v2", {42, 3, 1, 2}},
    TextCase{"strobe p1 1", {43, 1, 1}}, TextCase{"delay p0 v4 2", {44, 0, 4, 2}},
    TextCase{"vpulse p1 v4 v1 1", {45, 1, 4, 1, 1}}, TextCase{"delay l3 v4 1", {46, 3, 4, 1}},
    TextCase{"vpulse l0 v4 v2 0", {47, 0, 4, 2, 0}}, TextCase{"reverse b7 16", {48, 7, 16}},
    TextCase{"wait v5", {49, 5}}, TextCase{"wait 1000000", {50, 0x40, 0x42, 0x0F, 0}},
    TextCase{"ground 1", {51, 1}}, TextCase{"inputctl 3", {52, 3}}, TextCase{"lamp 4", {53, 4}},
    TextCase{"powerdown", {54}}, TextCase{"poweroff", {55}}, TextCase{"algorithm", {56}},
    TextCase{"raw 0x99", {57, 0x99}}, TextCase{"raw [7 8]", {58, 2, 0, 7, 8}}, TextCase{"pin 0x33", {59, 0x33}},
    TextCase{"pin [1, 2, 3]", {60, 3, 0, 1, 2, 3}}, TextCase{"call fn3", {61, 3}}, TextCase{"pinbyte b1 2", {62, 1, 2}},
    TextCase{"rawbyte b1 3", {63, 1, 3}}, TextCase{"load b2 [0x11 0x22 0x33]", {64, 2, 3, 0x11, 0x22, 0x33}},
    TextCase{"load b1 2 v3", {65, 1, 2, 3}}, TextCase{"putbits b1 4 1 3", {66, 1, 4, 1, 0, 0, 0, 3}},
    TextCase{"fillbits b1 b2 1 1", {67, 1, 2, 1, 1}}, TextCase{"fillbits b1 5 0 3", {68, 1, 5, 0, 3}},
    TextCase{"copybits b1 2 b3 4 5", {69, 1, 2, 3, 4, 5}}, TextCase{"copybits b1 b2 b3 4 b5", {70, 1, 2, 3, 4, 5}},
    TextCase{"copybits b1 2 b3 b4 b5", {71, 1, 2, 3, 4, 5}}, TextCase{"copybits b1 b2 b3 b4 b5", {72, 1, 2, 3, 4, 5}},
    TextCase{"copybytes b1 2 b3 4 5", {73, 1, 2, 3, 4, 5}}, TextCase{"logic 2 b1 b2 4", {74, 2, 1, 2, 4}},
    TextCase{"logic 1 b3 15 1", {75, 1, 3, 15, 0, 0, 0, 1}}, TextCase{"arith 4 b1 b2", {76, 4, 1, 2}},
    TextCase{"arith 0 b1 5", {77, 0, 1, 5, 0, 0, 0}}, TextCase{"inc b3", {78, 3}}, TextCase{"dec b3", {79, 3}},
    TextCase{"scatter b1 fn2", {80, 1, 2}}, TextCase{"gather b1 fn3", {81, 1, 3}}, TextCase{"fill b1 255 4", {82, 1, 255, 4}},
    TextCase{"image fn2", {83, 2}}, TextCase{"driverrow b1 l0 fn2", {84, 1, 0, 2}}, TextCase{"vhh2off l3", {85, 3}},
    TextCase{"levelword l0 b1 fn2", {86, 0, 1, 2}}, TextCase{"tableword b1 fn2", {87, 1, 2}},
    TextCase{"waitpin p0 1 10000 b3", {88, 0, 1, 0x10, 0x27, 3}}, TextCase{"waitpin p1 0 b2 b3", {89, 1, 0, 2, 3}},
    TextCase{"waitlist l0 eq 0xaa 100 b4", {90, 0, 0, 0xAA, 0, 0, 0, 100, 0, 4}},
    TextCase{"waitlist l0 ne 0xaa b2 b4", {91, 0, 1, 0xAA, 0, 0, 0, 2, 4}}, TextCase{"waitready", {92}},
    TextCase{"if b1 lt b3\n  nop\nelse\nendif", {93, 1, 2, 3, 109, 95, 96}},
    TextCase{"if b1 ge 5\nendif", {94, 1, 5, 5, 0, 0, 0, 96}},
    TextCase{"while b0 eq b1\n  break\n  continue\nendwhile", {97, 0, 0, 1, 103, 104, 99}},
    TextCase{"while b0 gt 1\nendwhile", {98, 0, 4, 1, 0, 0, 0, 99}},
    TextCase{"repeat\nuntil b0 le b1", {100, 101, 0, 3, 1}},
    TextCase{"repeat\n  if b1 ne 0\n    break\n  endif\nuntil b0 and 7", {100, 94, 1, 1, 0, 0, 0, 0, 103, 96, 102, 0, 6, 7, 0, 0, 0}},
    TextCase{"repeat\nuntil b0 rem b2", {100, 101, 0, 8, 2}}, TextCase{"repeat\nuntil b0 or 9", {100, 102, 0, 7, 9, 0, 0, 0}},
    TextCase{"timeout 9", {105, 9}}, TextCase{"timeout b2", {106, 2}}, TextCase{"exit 1", {107, 1}},
    TextCase{"status 3 2", {108, 3, 2}}, TextCase{"nop", {109}},
    TextCase{"setconfig 1 2 3", {110, 1, 2, 3}}, TextCase{"setconfig 1 2 b3", {111, 1, 2, 3}},
    TextCase{"setconfig 1 b2 3", {112, 1, 2, 3}}, TextCase{"setconfig 1 b2 b3", {113, 1, 2, 3}},
    TextCase{"getconfig 1 2 b3", {114, 1, 2, 3}}, TextCase{"getconfig 1 b2 b3", {115, 1, 2, 3}},
    TextCase{"setoption 1 2 3", {116, 1, 2, 3}}, TextCase{"setoption 1 2 b3", {117, 1, 2, 3}},
    TextCase{"setoption 1 b2 3", {118, 1, 2, 3}}, TextCase{"setoption 1 b2 b3", {119, 1, 2, 3}},
    TextCase{"getoption 1 2 b3", {120, 1, 2, 3}}, TextCase{"getoption 1 b2 b3", {121, 1, 2, 3}},
    TextCase{"pinloop l1 b2\n  looppin l1 1\nendpinloop", {122, 1, 2, 20, 1, 1, 123}},
    TextCase{"readbyte b1", {124, 1}}, TextCase{"getvar b1 v2", {125, 1, 2}}, TextCase{"setvar b1 v2", {126, 1, 2}},
    TextCase{"cmdv 1 2", {127, 1, 2}}, TextCase{"loopground l1 1", {128, 1, 1}}, TextCase{"skip 7", {129, 7}},
    TextCase{"skip 7 8", {130, 7, 8}}, TextCase{"readmem b1 b2 0", {131, 1, 2, 0}},
    TextCase{"readmem 0x10 b2 1", {132, 0x10, 0, 0, 0, 2, 1}}, TextCase{"writemem b1 b2 2", {133, 1, 2, 2}},
    TextCase{"writemem 1 b2 4", {134, 1, 0, 0, 0, 2, 4}}, TextCase{"memsize b1", {135, 1}},
    TextCase{"memresize b1", {136, 1}}, TextCase{"readfuse b1 b2 b3", {137, 1, 2, 3}},
    TextCase{"readfuse 0x10 0x20 b3", {138, 0x10, 0, 0x20, 0, 3}}, TextCase{"writefuse b1 b2 b3", {139, 1, 2, 3}},
    TextCase{"writefuse 16 32 b3", {140, 16, 0, 32, 0, 3}}, TextCase{"fusecode 5", {141, 5}},
    TextCase{"noclear b3", {142, 3}}, TextCase{"drive 0x80", {143, 0x80}}, TextCase{"log 4 1", {144, 4, 1}},
    TextCase{"sense p2 b3", {145, 2, 3}}, TextCase{"image 1", {146, 1, 0}}, TextCase{"selectimage 1", {147, 1, 0}},
    TextCase{"copybytes b1 b2 b3 4 5", {148, 1, 2, 3, 4, 5}}, TextCase{"copybytes b1 2 b3 b4 5", {149, 1, 2, 3, 4, 5}},
    TextCase{"copybytes b1 b2 b3 b4 b5", {150, 1, 2, 3, 4, 5}},
    TextCase{"db 0x97 1", {0x97, 1}},
    TextCase{"; power on\n  supply _VAR_VPP   ; the programming voltage\n\ninc _BUF_ADDR\ncall _FUN_READ", {0, 2, 78, 5, 61, 3}}};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryMnemonic, Assembles, ::testing::ValuesIn(kTexts), testnames::printed);

struct ErrorCase {
    const char* text;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.text; }

class Refuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refuses, NamingFileAndLine)
{
    Bytes out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(tools::assembleAlgorithm(GetParam().text, "power.asm", 10, names(), out, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refuses,
    ::testing::Values(ErrorCase{"nop\nfrobnicate b1", "power.asm:11: unknown mnemonic 'frobnicate'"},
                      ErrorCase{"connect b1 v2", "power.asm:10: operand of the wrong kind for connect"},
                      ErrorCase{"pin p1 300", "power.asm:10: value out of range for pin"},
                      ErrorCase{"db 256", "power.asm:10: value 256 out of range"},
                      ErrorCase{"nop 1", "power.asm:10: wrong number of operands for nop"},
                      ErrorCase{"supply _VAR_NONE", "power.asm:10: unknown name _VAR_NONE"},
                      ErrorCase{"supply vx", "power.asm:10: bad operand 'vx'"},
                      ErrorCase{"raw [1 2", "power.asm:10: byte list without ]"},
                      ErrorCase{"nop\nelse\n", "power.asm:11: else without if"},
                      ErrorCase{"while b0 eq b1\n  nop\n", "power.asm:10: while not closed"},
                      ErrorCase{"if b0 eq b1\n  break\nendif", "power.asm:11: break outside a loop"},
                      ErrorCase{"while b0 eq b1\nendif", "power.asm:11: endif without if"}),
    testnames::printed);

} // namespace
