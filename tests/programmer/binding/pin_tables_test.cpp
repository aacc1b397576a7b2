// Placing pin assignments in the kernel's pin lists and single pins, and refusing those that
// do not fit the tables.
#include "programmer/binding/pin_tables.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using namespace programmer;

// Four pin lists, 0 to 3, and two single pins, 0 and 1; the refusal messages below quote these
// limits.
const KernelHeaderT kHeader{0, 0, 4, 2, 0, 0, {}, {}};

// Pin bytes of device pins (from 0) on a device of n pins.
PinList listOf(int n, std::initializer_list<int> pins)
{
    // Bytes past the last pin stay 0, since the tests compare whole lists and not just the used
    // part.
    PinList list{};
    // Byte 0 holds the number of pins and the pin bytes follow from byte 1, so listOf(14, {6}) is
    // a count of 1 and one pin byte.
    list[0] = static_cast<std::uint8_t>(pins.size());
    std::size_t k = 1;
    for (int p : pins)
        list[k++] = devicePinByte(n, static_cast<std::uint8_t>(p));
    return list;
}

struct Placement {
    const char* name;
    std::int8_t pinCount;
    std::uint8_t firstPinByte;
};

class PinPlacement : public ::testing::TestWithParam<Placement> {};

// Stored pin 0 is placed twice, through a group into list 2 and as single pin 1, and both ways
// must give the same byte.
TEST_P(PinPlacement, PinOneSitsOnTheDevicesFirstLine)
{
    TKernel kernel(kHeader);
    std::string error;
    ASSERT_TRUE(buildPinTables(kernel, TPinCode(GetParam().pinCount, {{2, {0}}}, {{1, 0, 0}}), error)) << error;
    EXPECT_EQ(kernel.pinList(2)[1], GetParam().firstPinByte);
    EXPECT_EQ(kernel.singlePin(1), GetParam().firstPinByte);
}

// A device sits centred on 48 lines and each line counts 4 in the pin byte. 40 pins leave (48 -
// 40) / 2 = 4 lines, byte 16; 7 pins leave 41 / 2, rounded down to 20, byte 80; 28 pins leave 10,
// byte 40.
INSTANTIATE_TEST_SUITE_P(Cases, PinPlacement,
                         ::testing::Values(Placement{"Pins48Offset0", 48, 0}, Placement{"Pins40Offset4", 40, 16},
                                           Placement{"Pins7Offset20", 7, 80}, Placement{"Pins28Line10", 28, 40}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Lists {
    const char* name;
    std::vector<PinGroup> groups;
    PinList list0;
    PinList list1;
};

class ListZero : public ::testing::TestWithParam<Lists> {};

// A 14-pin device: pin 7 (stored 6) is its ground.
TEST_P(ListZero, HoldsEveryPinButTheGrounds)
{
    TKernel kernel(kHeader);
    std::string error;
    ASSERT_TRUE(buildPinTables(kernel, TPinCode(14, GetParam().groups, {}), error)) << error;
    EXPECT_EQ(kernel.pinList(0), GetParam().list0);
    EXPECT_EQ(kernel.pinList(1), GetParam().list1);
}

// Thirteen of the fourteen pins in rising order, without stored pin 6; list 0 has to match this
// order too.
const PinList kAllButPin7 = listOf(14, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13});

// List 1 holds the grounds, and once it has a group, list 0 is worked out from it and any group
// given for list 0 is dropped. With two groups for list 1 the later one wins: after {0} and then
// {6}, pin 0 is back in list 0. A ground named twice keeps both entries in list 1 but leaves list
// 0 only once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListZero,
    ::testing::Values(Lists{"GroundsTakenOut", {{1, {6}}}, kAllButPin7, listOf(14, {6})},
                      Lists{"ARepeatedGroundCountsOnce", {{1, {6, 6}}}, kAllButPin7, listOf(14, {6, 6})},
                      Lists{"ItsOwnGroupIsReplaced", {{0, {3}}, {1, {6}}}, kAllButPin7, listOf(14, {6})},
                      Lists{"WithoutGroundsItsGroupStands", {{0, {3, 2}}}, listOf(14, {3, 2}), PinList{}},
                      Lists{"TheLastGroundGroupCounts",
                            {{1, {0}}, {1, {6}}},
                            kAllButPin7,
                            listOf(14, {6})},
                      Lists{"APlaceholderStaysOne",
                            {{1, {kPlaceholderPin, 6}}},
                            kAllButPin7,
                            [] {
                                // The placeholder must reach the list as it is, but listOf would
                                // turn it into a pin byte. Pin 0 keeps the place and is then
                                // overwritten.
                                PinList l = listOf(14, {0, 6});
                                l[1] = kPlaceholderPin;
                                return l;
                            }()}),
    [](const auto& row) { return std::string(row.param.name); });

struct BadPins {
    const char* name;
    TPinCode pins;
    const char* error;
};

// GoogleTest finds this by argument lookup and prints the row's name when a case fails, in place
// of the raw bytes of the struct.
void PrintTo(const BadPins& row, std::ostream* out) { *out << row.name; }

class BadPinCode : public ::testing::TestWithParam<BadPins> {};

// Several rows put a valid group for list 2 before the bad entry, so a builder that wrote as it
// checked would leave list 2 filled. Every list and single pin must still be zero.
TEST_P(BadPinCode, IsRefusedWithNothingWritten)
{
    TKernel kernel(kHeader);
    std::string error;
    EXPECT_FALSE(buildPinTables(kernel, GetParam().pins, error));
    EXPECT_EQ(error, GetParam().error);
    for (int i = 0; i < kHeader.listCount; ++i)
        EXPECT_EQ(kernel.pinList(i), PinList{}) << "list " << i;
    for (int i = 0; i < kHeader.pinCount; ++i)
        EXPECT_EQ(kernel.singlePin(i), 0) << "single pin " << i;
}

// Gives stored pins 0 to n - 1; for 48 that is one pin more than the 47 a list can hold.
std::vector<std::uint8_t> pinsUpTo(int n)
{
    std::vector<std::uint8_t> pins;
    for (int p = 0; p < n; ++p)
        pins.push_back(static_cast<std::uint8_t>(p));
    return pins;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPinCode,
    ::testing::Values(
        BadPins{"ListPastTheTable", TPinCode(28, {{2, {0}}, {4, {1}}}, {}), "pin list 4 outside the kernel's 4"},
        BadPins{"NegativeList", TPinCode(28, {{-1, {1}}}, {}), "pin list -1 outside the kernel's 4"},
        BadPins{"SinglePinPastTheTable", TPinCode(28, {{2, {0}}}, {{2, 5, 0}}), "single pin 2 outside the kernel's 2"},
        BadPins{"GroupLongerThanAList", TPinCode(48, {{2, pinsUpTo(48)}}, {}), "pin list 2 of 48 pins, 47 fit"},
        BadPins{"GroupPinOffTheSocket", TPinCode(28, {{2, {0}}, {1, {38}}}, {}),
                "pin 39 of pin list 1 outside the socket"},
        BadPins{"SinglePinOffTheSocket", TPinCode(28, {}, {{0, 40, 0}}), "pin 41 of single pin 0 outside the socket"},
        BadPins{"ListZeroOfFortyEightPins", TPinCode(48, {{2, {0}}, {1, {}}}, {}), "pin list 0 of 48 pins, 47 fit"},
        BadPins{"PinCountZero", TPinCode(0, {{2, {0}}}, {}), "pin count 0 outside 1 to 48"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
