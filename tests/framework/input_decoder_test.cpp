#include "framework/events/input_decoder.h"
#include "framework/events/key_codes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace framework {
namespace {

struct Piece {
    std::string bytes;
    std::uint64_t at; // ms
};

std::vector<TEvent> decode(const std::vector<Piece>& pieces, std::uint64_t end)
{
    InputDecoder d;
    std::vector<TEvent> out;
    for (const Piece& p : pieces)
        d.feed(p.bytes, p.at, out);
    d.expire(end, out);
    return out;
}

std::vector<std::uint16_t> keys(const std::vector<TEvent>& events)
{
    std::vector<std::uint16_t> k;
    for (const TEvent& e : events)
        if (e.what == evKeyDown)
            k.push_back(e.keyDown.keyCode);
    return k;
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::uint16_t key;
    std::uint16_t mods;
};

class KeyForms : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyForms, DecodeToTheirWord)
{
    const KeyCase& c = GetParam();
    auto events = decode({{c.bytes, 0}}, 1000);
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].what, evKeyDown);
    EXPECT_EQ(events[0].keyDown.keyCode, c.key) << c.name << std::hex << " got " << events[0].keyDown.keyCode;
    EXPECT_EQ(events[0].keyDown.controlKeyState, c.mods) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    AsTerminalsSendThem, KeyForms,
    testing::Values(
        KeyCase{"Esc", "\x1b", kbEsc, 0}, KeyCase{"M-x", "\x1bx", 0x2D00, kbAltShift},
        KeyCase{"M-X", "\x1bX", 0x2D00, kbAltShift}, KeyCase{"M-1", "\x1b" "1", 0x7800, kbAltShift},
        KeyCase{"M-0", "\x1b" "0", 0x8100, kbAltShift}, KeyCase{"M-q", "\x1bq", 0x1000, kbAltShift},
        KeyCase{"M-m", "\x1bm", 0x3200, kbAltShift}, KeyCase{"F1 ss3", "\x1bOP", 0x3B00, 0},
        KeyCase{"F4 ss3", "\x1bOS", 0x3E00, 0}, KeyCase{"F5", "\x1b[15~", 0x3F00, 0},
        KeyCase{"F10", "\x1b[21~", 0x4400, 0}, KeyCase{"F11", "\x1b[23~", 0x5700, 0},
        KeyCase{"F12", "\x1b[24~", 0x5800, 0}, KeyCase{"C-F1", "\x1b[1;5P", 0x5E00, kbCtrlShift},
        KeyCase{"C-F3", "\x1b[1;5R", 0x6000, kbCtrlShift}, KeyCase{"S-F1", "\x1b[1;2P", 0x5400, kbShift},
        KeyCase{"M-F1", "\x1b[1;3P", 0x6800, kbAltShift}, KeyCase{"M-F2", "\x1b[1;3Q", 0x6900, kbAltShift},
        KeyCase{"C-F5", "\x1b[15;5~", 0x6200, kbCtrlShift}, KeyCase{"M-F10", "\x1b[21;3~", 0x7100, kbAltShift},
        KeyCase{"C-PgUp", "\x1b[5;5~", 0x8400, kbCtrlShift}, KeyCase{"C-PgDn", "\x1b[6;5~", 0x7600, kbCtrlShift},
        KeyCase{"C-Left", "\x1b[1;5D", 0x7300, kbCtrlShift}, KeyCase{"C-Right", "\x1b[1;5C", 0x7400, kbCtrlShift},
        KeyCase{"S-Up", "\x1b[1;2A", kbUp, kbShift}, KeyCase{"S-Right", "\x1b[1;2C", kbRight, kbShift},
        KeyCase{"Up csi", "\x1b[A", kbUp, 0}, KeyCase{"Up ss3", "\x1bOA", kbUp, 0},
        KeyCase{"Home 1~", "\x1b[1~", kbHome, 0}, KeyCase{"End 4~", "\x1b[4~", kbEnd, 0},
        KeyCase{"Home H", "\x1b[H", kbHome, 0}, KeyCase{"End F", "\x1b[F", kbEnd, 0},
        KeyCase{"Home OH", "\x1bOH", kbHome, 0}, KeyCase{"End OF", "\x1bOF", kbEnd, 0},
        KeyCase{"Ins", "\x1b[2~", kbIns, 0}, KeyCase{"Del", "\x1b[3~", kbDel, 0},
        KeyCase{"PgUp", "\x1b[5~", kbPgUp, 0}, KeyCase{"PgDn", "\x1b[6~", kbPgDn, 0},
        KeyCase{"BTab", "\x1b[Z", kbShiftTab, kbShift}, KeyCase{"Tab", "\t", kbTab, 0},
        KeyCase{"Enter", "\r", kbEnter, 0}, KeyCase{"Backspace", "\x7f", kbBack, 0},
        KeyCase{"C-d", "\x04", 0x2004, kbCtrlShift}, KeyCase{"C-a", "\x01", 0x1E01, kbCtrlShift},
        KeyCase{"C-h", "\x08", 0x2308, kbCtrlShift}, KeyCase{"Space", " ", kbSpace, 0},
        KeyCase{"a", "a", 0x1E61, 0}, KeyCase{"Q", "Q", 0x1051, 0}, KeyCase{"~", "~", 0x297E, 0},
        KeyCase{"e acute", "\xc3\xa9", 0x0082, 0}, KeyCase{"box char", "\xe2\x95\x94", 0x00C9, 0}),
    [](const testing::TestParamInfo<KeyCase>& i) {
        std::string n;
        for (char c : std::string(i.param.name))
            n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        return n + "_" + std::to_string(i.index);
    });

TEST(InputDecoder, LoneEscWaitsItsDelay)
{
    InputDecoder d;
    std::vector<TEvent> out;
    d.feed("\x1b", 100, out);
    d.expire(124, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(d.deadline(), 125u);
    d.expire(125, out);
    EXPECT_EQ(keys(out), std::vector<std::uint16_t>{kbEsc});
}

TEST(InputDecoder, EscThenLateKeyIsTwoKeys)
{
    auto events = decode({{"\x1b", 0}, {"x", 30}}, 100);
    EXPECT_EQ(keys(events), (std::vector<std::uint16_t>{kbEsc, 0x2D78}));
}

TEST(InputDecoder, BadInputTypesNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"unknown tilde", "\x1b[99;99~"}, {"cut-off csi", "\x1b["}, {"lone 0xFF", "\xff"},
        {"too many params", "\x1b[1;2;3;4A"}, {"wheel", "\x1b[<64;10;5M"}, {"cut-off utf8", "\xc3"},
        {"unmapped utf8", "\xe4\xb8\x80"}, {"overlong csi", "\x1b[" + std::string(200, '1') + "~"},
        {"cut-off ss3", "\x1bO"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(decode({{c.bytes, 0}}, 1000).empty()) << c.name;
}

TEST(InputDecoder, CutSequenceDoesNotSwallowFollowingKey)
{
    EXPECT_EQ(keys(decode({{"\x1b[1\r", 0}}, 1000)), std::vector<std::uint16_t>{kbEnter});
}

TEST(InputDecoder, RandomBytesCrashNothingAndLeaveItReady)
{
    std::mt19937 rng(4711);
    std::string junk(10 * 1024, '\0');
    for (char& c : junk)
        c = static_cast<char>(rng() & 0xFF);
    InputDecoder d;
    std::vector<TEvent> out;
    d.feed(junk, 0, out);
    d.expire(1000, out);
    for (const TEvent& e : out)
        EXPECT_NE(e.what, evNothing);
    out.clear();
    d.feed("\x1b[<0;1;1m", 2000, out); // release anything a random report held
    out.clear();
    d.feed("a", 3000, out);
    EXPECT_EQ(keys(out), std::vector<std::uint16_t>{0x1E61});
}

struct MouseCase {
    const char* name;
    std::vector<Piece> pieces;
    std::uint64_t end;
    std::vector<std::uint16_t> kinds;
    TPoint where;      // of the last event
    std::uint8_t buttons; // of the first event
    bool lastDouble;
};

TEST(InputDecoder, MouseReports)
{
    const MouseCase cases[] = {
        {"sgr press", {{"\x1b[<0;10;5M", 0}}, 100, {evMouseDown}, {9, 4}, mbLeftButton, false},
        {"sgr release", {{"\x1b[<0;10;5M\x1b[<0;11;6m", 0}}, 100, {evMouseDown, evMouseUp}, {10, 5}, mbLeftButton, false},
        {"right button", {{"\x1b[<2;1;1M", 0}}, 100, {evMouseDown}, {0, 0}, mbRightButton, false},
        {"middle button", {{"\x1b[<1;1;1M", 0}}, 100, {evMouseDown}, {0, 0}, mbMiddleButton, false},
        {"drag", {{"\x1b[<0;3;3M\x1b[<32;4;3M", 0}}, 100, {evMouseDown, evMouseMove}, {3, 2}, mbLeftButton, false},
        {"double click",
         {{"\x1b[<0;5;5M\x1b[<0;5;5m", 0}, {"\x1b[<0;5;5M", 300}},
         350, {evMouseDown, evMouseUp, evMouseDown}, {4, 4}, mbLeftButton, true},
        {"slow second click",
         {{"\x1b[<0;5;5M\x1b[<0;5;5m", 0}, {"\x1b[<0;5;5M", 401}},
         420, {evMouseDown, evMouseUp, evMouseDown}, {4, 4}, mbLeftButton, false},
        {"other cell", {{"\x1b[<0;5;5M\x1b[<0;5;5m", 0}, {"\x1b[<0;6;5M", 100}}, 120,
         {evMouseDown, evMouseUp, evMouseDown}, {5, 4}, mbLeftButton, false},
        {"auto repeat", {{"\x1b[<0;2;2M", 0}}, 600, {evMouseDown, evMouseAuto, evMouseAuto, evMouseAuto}, {1, 1}, mbLeftButton, false},
        {"x10 press", {{std::string("\x1b[M") + char(32) + char(33 + 7) + char(33 + 2), 0}}, 100, {evMouseDown}, {7, 2}, mbLeftButton, false},
        {"x10 release", {{std::string("\x1b[M") + char(32) + "!!" + "\x1b[M" + char(35) + "!!", 0}}, 100, {evMouseDown, evMouseUp}, {0, 0}, mbLeftButton, false},
    };
    for (const MouseCase& c : cases) {
        auto events = decode(c.pieces, c.end);
        std::vector<std::uint16_t> kinds;
        for (const TEvent& e : events)
            kinds.push_back(e.what);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        if (events.empty())
            continue;
        EXPECT_EQ(events.back().mouse.where, c.where) << c.name;
        EXPECT_EQ(events.front().mouse.buttons, c.buttons) << c.name;
        EXPECT_EQ((events.back().mouse.eventFlags & meDoubleClick) != 0, c.lastDouble) << c.name;
    }
}

TEST(CtrlToArrow, MapsTheWordStarKeys)
{
    struct Case {
        char letter;
        std::uint16_t key;
    };
    const Case cases[] = {{'s', kbLeft}, {'d', kbRight}, {'e', kbUp}, {'x', kbDown}, {'a', kbHome}, {'f', kbEnd},
                          {'g', kbDel}, {'v', kbIns}, {'r', kbPgUp}, {'c', kbPgDn}, {'h', kbBack}};
    for (const Case& c : cases) {
        auto code = static_cast<std::uint16_t>(scanCodeOf(static_cast<std::uint8_t>(c.letter)) << 8 | (c.letter - 'a' + 1));
        EXPECT_EQ(ctrlToArrow(code), c.key) << c.letter;
    }
    EXPECT_EQ(ctrlToArrow(0x1E61), 0x1E61);
    EXPECT_EQ(ctrlToArrow(0x2E03 + 0x100), 0x2F03) << "only the letter's own word";
}

} // namespace
} // namespace framework
