// The socket masks a pin assignment gives the insertion test.
#include "devcode_fixture.h"

#include "programmer/devcode/pin_code.h"

namespace {

using namespace programmer;
using devcodetest::CaseName;

struct MaskCase {
    const char* name;
    std::int8_t pins;
    std::vector<PinGroup> groups;
    SocketMask device, outside, ground, supply;
};

std::vector<MaskCase> maskCases()
{
    const std::vector<PinGroup> power = {{1, {13}}, {2, {27}}};
    return {
        {"28 pins with ground and supply", 28, power, {0x003FFF, 0x003FFF}, {0xFFC000, 0xFFC000}, {1, 0}, {0, 0x2000}},
        {"no-connect pin drops from the device", 28, {{1, {13}}, {2, {27}}, {3, {0}}}, {0x001FFF, 0x003FFF},
         {0xFFC000, 0xFFC000}, {1, 0}, {0, 0x2000}},
        {"48 pins", 48, {}, {0xFFFFFF, 0xFFFFFF}, {0, 0}, {0, 0}, {0, 0}},
        {"7 pins", 7, {}, {0x00000F, 0x000007}, {0xFFFFF0, 0xFFFFF8}, {0, 0}, {0, 0}},
        {"the last group of a list counts", 28, {{1, {0}}, {1, {13}}}, {0x003FFF, 0x003FFF}, {0xFFC000, 0xFFC000},
         {1, 0}, {0, 0}},
        {"a placeholder sets no bit", 28, {{1, {kPlaceholderPin}}, {3, {kPlaceholderPin}}}, {0x003FFF, 0x003FFF},
         {0xFFC000, 0xFFC000}, {0, 0}, {0, 0}},
    };
}

class SocketMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SocketMasks, Lines)
{
    const MaskCase& c = GetParam();
    const TPinCode p(c.pins, c.groups, {});
    EXPECT_EQ(p.deviceMask(), c.device);
    EXPECT_EQ(p.outsideMask(), c.outside);
    EXPECT_EQ(p.groundMask(), c.ground);
    EXPECT_EQ(p.supplyMask(), c.supply);
}

INSTANTIATE_TEST_SUITE_P(Table, SocketMasks, ::testing::ValuesIn(maskCases()), CaseName());

TEST(SocketMasksRead, ComputedAtTheEndOfEveryRead)
{
    devcodetest::registerClasses();
    std::string error;
    const auto fields = listingtest::cat({listingtest::bytes({28, 2, 0}), devcodetest::le16(1), devcodetest::le16(1),
                                          listingtest::bytes({13}), devcodetest::le16(2), devcodetest::le16(1),
                                          listingtest::bytes({27})});
    auto p = devcodetest::readAs<TPinCode>(fields, error);
    ASSERT_NE(p, nullptr) << error;
    EXPECT_EQ(p->groundMask(), (SocketMask{1, 0}));
    EXPECT_EQ(p->supplyMask(), (SocketMask{0, 0x2000}));
    EXPECT_EQ(p->lineOffset(), 10);
}

} // namespace
