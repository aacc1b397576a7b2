// The search as the selection dialog runs it over the whole library: the normalised text,
// the vendors in library order, match until the first hit and hasMatch after; and the
// names of types and adapters.
#include "devlib_fixture.h"

#include "programmer/devlib/device_names.h"
#include "programmer/devlib/search.h"

using devlibtest::DevLib;
using Names = std::vector<std::string>;

namespace {

// Spaces go and letters are raised, but a tab, a dash and the byte 0x81 pass through unchanged.
TEST(DevLibSearchText, UpperCasedWithoutBlanks)
{
    struct Case {
        const char* typed;
        const char* normal;
    };
    for (const Case& c : {Case{"am 27c256", "AM27C256"}, Case{" ", ""}, Case{"", ""}, Case{"a\tb", "A\tB"},
                          Case{"27c-256 R", "27C-256R"}, Case{"\x81z", "\x81Z"}})
        EXPECT_EQ(programmer::normalizeSearchText(c.typed), c.normal) << c.typed;
}

// With no text and filter 0 the walk also shows EMPTY and NOPOOL, although match is false for
// both. With filter 2, AMD and ATMEL fail before NATIONAL becomes the first hit and gets the list.
TEST_F(DevLib, TheWalkListsMatchingVendorsInOrderAndBuildsOnlyTheFirstList)
{
    struct Case {
        const char* text;
        std::uint16_t filter;
        Names shown;
        Names firstMatches;
    };
    const Case cases[] = {
        {"", 0, {"AMD", "ATMEL", "NATIONAL", "EMPTY", "NOPOOL"}, {"AM27C256", "AMPAL16R8"}},
        {"27C256", 0, {"AMD", "ATMEL", "NATIONAL"}, {"AM27C256"}},
        {"", 2, {"NATIONAL"}, {"DM74S287"}},
        {"ZZZ", 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Fresh vendors start without lists, so a list found below was built by this walk.
        open(devlibtest::writtenFixture());
        search(c.text, c.filter);
        programmer::TVendorCollection shown(0, 10, false);
        programmer::collectMatchingVendors(*vendors, shown);
        Names names;
        for (std::int32_t i = 0; i < shown.count(); ++i)
            names.push_back(shown.item(i).name);
        EXPECT_EQ(names, c.shown) << c.text;
        // The last case shows no vendor, so there is no first item to look at.
        if (shown.empty())
            continue;
        // The first vendor comes with its devices ready. The others must stay empty, which spares
        // building device lists for vendors that are merely shown.
        EXPECT_EQ(namesOf(shown.item(0).matches()), c.firstMatches) << c.text;
        for (std::int32_t i = 1; i < shown.count(); ++i)
            EXPECT_TRUE(shown.item(i).matches().empty()) << shown.item(i).name << ": hasMatch builds no list";
    }
}

// Types run from 0 to 3 and adapters from 0 to 105; an index beyond gives "?" and never a null
// pointer. 0xFFFFFFFF is what a type of -1 becomes in a DevRecordT. Adapters without a name of
// their own get one made from the index.
TEST(DevLibNames, TypesAndAdaptersByIndexWithAQuestionMarkOutside)
{
    EXPECT_STREQ(programmer::deviceTypeName(0), "EPROM");
    EXPECT_STREQ(programmer::deviceTypeName(1), "PROM");
    EXPECT_STREQ(programmer::deviceTypeName(2), "PLD");
    EXPECT_STREQ(programmer::deviceTypeName(3), "MPU");
    EXPECT_STREQ(programmer::deviceTypeName(4), "?");
    EXPECT_STREQ(programmer::deviceTypeName(0xFFFFFFFF), "?");
    struct Case {
        std::uint32_t index;
        const char* name;
    };
    for (const Case& c : {Case{0, "NONE"}, Case{1, "Customer Adapter"}, Case{2, "44 Pin PLCC Socket"},
                          Case{3, "Adapter 3"}, Case{105, "Adapter 105"}, Case{106, "?"}, Case{300, "?"}})
        EXPECT_STREQ(programmer::adapterName(c.index), c.name) << c.index;
    EXPECT_EQ(programmer::kAdapterCount, 106u);
}

} // namespace
