// The layouts' item counts and labels, and which items a record shows under a layout.
#include "groups/options/option_layouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace groups;

// Compares the option layouts with fixed expectations: how many checks, radios and number fields
// each one has, the exact bytes of selected labels, and the items a record's masks make visible.
// The first two tests read the descriptors directly, while the last passes a record through
// shownItems. Each case holds its descriptor by reference, so the test reads the layout itself and
// not a copy.
struct LayoutCase {
    const char* name;
    const OptCfigDescT& desc;
    int checks, radios, nums;
};

TEST(OptionLayouts, ItemCounts)
{
    const LayoutCase cases[] = {
        {"memOpt", memOptDesc, 16, 3, 6},       {"logicOpt", logicOptDesc, 8, 3, 0},
        {"memCfg", memCfgDesc, 1, 4, 4},        {"xiPromCfg", xiPromCfgDesc, 0, 1, 0},
        {"mpuCfg", mpuCfgDesc, 16, 3, 4},       {"xMpuCfg", xMpuCfgDesc, 25, 4, 2},
        {"picCfg", picCfgDesc, 6, 13, 4},       {"encAryCfg", encAryCfgDesc, 3, 5, 8},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed name tells which layout it
    // belongs to.
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(c.desc.checkCount, c.checks) << c.name;
        EXPECT_EQ(c.desc.radioCount, c.radios) << c.name;
        EXPECT_EQ(c.desc.numCount, c.nums) << c.name;
        // The loops run to the descriptor's own counts, so a button count larger than the labels
        // filled in shows up as a null pointer.
        for (int i = 0; i < c.desc.radioCount; ++i)
            for (int b = 0; b < c.desc.radios[i].count; ++b)
                EXPECT_NE(c.desc.radios[i].buttons[b], nullptr) << c.name;
        // Every number field in these layouts is hexadecimal, so a new decimal field would need
        // this expectation changed.
        for (int i = 0; i < c.desc.numCount; ++i)
            EXPECT_EQ(c.desc.nums[i].radix, 16) << c.name;
    }
}

// Padding blanks and tildes are part of the expected text, so trimming a label or moving its tilde
// fails here.
TEST(OptionLayouts, LabelsByteForByte)
{
    struct Label { const char* name; const char* text; const char* want; };
    const Label labels[] = {
        {"memory verify 3", memOptDesc.radios[0].buttons[2], "3.Once                 "},
        {"memory verify 1", memOptDesc.radios[0].buttons[0], "1.Twice VCC \xF1 5%   "},
        {"memory verify 2", memOptDesc.radios[0].buttons[1], "2.Twice VCC \xF1 10%  "},
        {"end address", memOptDesc.nums[1].label, "~E~nd Address  "},
        {"logic voltage 1", logicOptDesc.radios[0].buttons[0], "1.Twice VCC \xF1 5%   "},
        {"logic X state", logicOptDesc.radios[2].label, "~V~ector 'X's State"},
        {"mpu check 12", mpuCfgDesc.checks[12], "RCEN:int RC sel'd"},
        {"pic upper 3/4", picCfgDesc.radios[1].buttons[1], "2.Upper 3/4 "},
        {"pic prescaler", picCfgDesc.radios[7].buttons[1], "2.WDT  64"},
        {"enc config 7", encAryCfgDesc.nums[7].label, "Config~7~"},
        {"enc security", encAryCfgDesc.radios[4].buttons[0], "1.No Secu. Bits "},
        {"xMpu check 24", xMpuCfgDesc.checks[24], "LB3"},
    };
    // Wrapping both sides in std::string compares the characters; two const char pointers would be
    // compared by address.
    for (const Label& l : labels)
        EXPECT_EQ(std::string(l.text), std::string(l.want)) << l.name;
    EXPECT_EQ(std::strlen(memOptDesc.radios[0].buttons[2]), 23u);
    // The twelve characters of "1.Twice VCC " put the special byte at index 12. The cast matters
    // where char is signed, as the byte would then compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(memOptDesc.radios[0].buttons[0][12]), 0xF1);
    EXPECT_EQ(memCfgDesc.nums[3].width, 12);
    EXPECT_EQ(memCfgDesc.nums[3].maximum, 0x200u);
    EXPECT_EQ(picCfgDesc.nums[0].maximum, 0xFFFFu);
}

// The memory layout has 16 checks, so bits 16 to 31 of the full check mask are dropped and 15 is
// the last index shown. Radio mask 0x80000005 sets bits 0, 2 and 31, of which only 0 and 2 are
// among its three radios. A layout without checks gives an empty list even for a full mask.
TEST(OptionLayouts, MaskBitsBeyondALayoutShowNothing)
{
    programmer::OptionRecordT r;
    r.checkMask = 0xFFFFFFFF;
    r.radioMask = 0x80000005;
    r.numMask = 0x00000041; // field 6 does not exist in the memory layout
    const ShownItems shown = shownItems(memOptDesc, r);
    EXPECT_EQ(shown.checks.size(), 16u);
    EXPECT_EQ(shown.checks.back(), 15);
    EXPECT_EQ(shown.radios, (std::vector<int>{0, 2}));
    EXPECT_EQ(shown.nums, (std::vector<int>{0}));
    EXPECT_TRUE(shownItems(xiPromCfgDesc, r).checks.empty());
}

} // namespace
