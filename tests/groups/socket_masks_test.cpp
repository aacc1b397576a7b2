// The socket arithmetic: bit order of the contact reports, occupied rows, the mask picture.
#include "groups/socket/socket_masks.h"

#include <gtest/gtest.h>

namespace {

using namespace groups;

// Checks the helpers that turn a six-byte contact report into two 24-row masks, find the occupied
// rows and draw a mask as text.
TEST(SocketArithmetic, ReversesBitsOfAByte)
{
    EXPECT_EQ(reverseBits8(0x01), 0x80);
    EXPECT_EQ(reverseBits8(0x1F), 0xF8);
    EXPECT_EQ(reverseBits8(0xA5), 0xA5);
}

// Bytes 0 to 2 fill word 0 in reversed bit order, and 0x7E reads the same both ways; bytes 3 to 5
// fill word 1 unreversed. Word 0 covers rows 1 to 6 and word 1 rows 0 to 6, so the span over both
// is 7.
TEST(SocketArithmetic, ASeatedNandFillsRowsZeroToSix)
{
    const programmer::SocketMask masks = pinReportToMasks({0, 0, 0x7E, 0x7F, 0, 0});
    EXPECT_EQ(masks, (programmer::SocketMask{0x7E, 0x7F}));
    int first = -1, last = -1;
    EXPECT_EQ(occupiedRowSpan(first, last, masks), 7);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
}

TEST(SocketArithmetic, ReportBytesLandInTheirRows)
{
    // Line 0 is row 23 of word 0, line 47 row 23 of word 1.
    EXPECT_EQ(pinReportToMasks({0x01, 0, 0, 0, 0, 0x80}), (programmer::SocketMask{0x800000, 0x800000}));
}

TEST(SocketArithmetic, EmptyMasksLeaveTheRowsUntouched)
{
    int first = 42, last = 43;
    EXPECT_EQ(occupiedRowSpan(first, last, {}), 0);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(last, 43);
    EXPECT_EQ(occupiedRowSpan(first, last, {0xFF000000, 0xFF000000}), 0); // above row 23
}

// Two blanks, two borders and 24 rows make 28 characters; only rows 23 and 0 are set in 0x800001.
TEST(SocketArithmetic, PinMaskTextDrawsRows23DownTo0)
{
    std::string expected = "  \xBA\xDB";
    expected += std::string(22, '\xB3');
    expected += "\xDB\xBA";
    EXPECT_EQ(pinMaskText(0x800001), expected);
    EXPECT_EQ(pinMaskText(0x800001).size(), 28u);
}

} // namespace
