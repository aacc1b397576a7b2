/*
 * Covers how a vendor answers a search, by text and type or by id codes, and how long it keeps the
 * resulting list. The vendor's name uses up the start of the text as far as it can, and a device
 * matches if its own name uses up the rest. match builds the list and reuses it while text and
 * filter stay the same; hasMatch gives the answer and leaves the list empty; matchIdCodes replaces
 * the list with its own result. The query itself sits in the shared devLib() state, so it has to
 * be set before the call.
 */
#include "devlib_fixture.h"

using devlibtest::DevLib;
using Names = std::vector<std::string>;

namespace {

// The name is walked once, and a character that equals the next one of the text uses it up,
// whatever its case. For "27C256" on "27C265" the walk takes 2, 7, C, 2, skips 6, takes 5 and ends
// with the last 6 still open, hence 5.
TEST_F(DevLib, ConsumptionIsInOrderWithoutBacktracking)
{
    struct Case { const char* text; const char* name; std::size_t consumed; };
    const Case cases[] = {
        {"AMD27C256", "AMD", 3},   {"AMD27C256", "NATIONAL", 1}, {"27C256", "AT27C256R", 6},
        {"27C256", "27C265", 5},   {"AM", "atmel", 2},           {"", "ATMEL", 0},
        {"AB", "BA", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programmer::consumedBy(c.text, c.name), c.consumed) << c.text << " by " << c.name;
}

TEST_F(DevLib, SearchByTextAndType)
{
    struct Case {
        const char* text;
        std::uint16_t filter;
        const char* vendor;
        Names devices;
    };
    // "AM27C256" finds an ATMEL device because ATMEL uses up A and M, leaving "27C256" for
    // AT27C256R. NATIONAL uses just the A of "AMD27C256", and none of its devices can supply the M
    // and D that follow.
    const Case cases[] = {
        // An empty text with filter 0, the very first match: every device in pool order.
        {"", 0, "ATMEL", {"AT27C256R", "AT28C256", "ATF22V10", "AT89C51"}},
        {"", 0, "NATIONAL", {"27C256-15", "27C265", "27C256", "DM74S287"}},
        {"", 0, "EMPTY", {}},
        {"", 0, "NOPOOL", {}},
        {"", 2, "NATIONAL", {"DM74S287"}},
        {"", 2, "ATMEL", {}},
        {"", 3, "ATMEL", {"ATF22V10"}},
        {"27C256", 0, "ATMEL", {"AT27C256R"}},
        {"27C256", 0, "NATIONAL", {"27C256-15", "27C256"}},
        {"AM27C256", 0, "ATMEL", {"AT27C256R"}},
        {"AMD27C256", 0, "AMD", {"AM27C256"}},
        {"AMD27C256", 0, "NATIONAL", {}},
        {"AT", 1, "ATMEL", {"AT27C256R", "AT28C256"}},
        {"89C", 4, "ATMEL", {"AT89C51"}},
        {"89C", 1, "ATMEL", {}},
    };
    for (const Case& c : cases) {
        open(devlibtest::writtenFixture());   // fresh vendors: each case is a first match
        search(c.text, c.filter);
        auto& v = vendor(c.vendor);
        EXPECT_EQ(v.match(), !c.devices.empty()) << c.text << "/" << c.filter << " " << c.vendor;
        EXPECT_EQ(namesOf(v.matches()), c.devices) << c.text << "/" << c.filter << " " << c.vendor;
    }
}

TEST_F(DevLib, HasMatchGivesTheSameAnswerWithoutAList)
{
    struct Case { const char* text; std::uint16_t filter; const char* vendor; bool answer; };
    const Case cases[] = {
        {"", 0, "ATMEL", true}, {"27C256", 0, "NATIONAL", true}, {"AMD27C256", 0, "NATIONAL", false},
        {"", 2, "ATMEL", false}, {"", 2, "NATIONAL", true},
    };
    // The vendors are not reopened between cases, so a list built by match in an earlier case is
    // still there when hasMatch runs, and hasMatch has to clear it.
    for (const Case& c : cases) {
        search(c.text, c.filter);
        auto& v = vendor(c.vendor);
        EXPECT_EQ(v.hasMatch(), c.answer) << c.text << " " << c.vendor;
        EXPECT_TRUE(v.matches().empty());
        EXPECT_EQ(v.match(), c.answer) << "match after hasMatch rebuilds: " << c.text << " " << c.vendor;
    }
}

TEST_F(DevLib, SameTextAndFilterAnswerFromTheCache)
{
    search("27C256", 0);
    auto& v = vendor("NATIONAL");
    ASSERT_TRUE(v.match());
    const auto* first = v.matches().at(0);
    EXPECT_TRUE(v.match());
    EXPECT_EQ(v.matches().at(0), first);   // the same device objects
    // Both filters put 27C256-15 first, so the names would look alike. A new object shows that a
    // changed filter alone forces a rebuild.
    search("27C256", 1);
    EXPECT_TRUE(v.match());
    EXPECT_NE(v.matches().at(0), first);
}

TEST_F(DevLib, IdCodeMatch)
{
    auto& v = vendor("ATMEL");
    programmer::devLib().typeFilter = 0;
    EXPECT_FALSE(v.matchIdCodes(0x1e, 0x8c));   // filter 0 matches nothing
    programmer::devLib().typeFilter = 1;
    EXPECT_TRUE(v.matchIdCodes(0x1e, 0x8c));
    // AT28C256 has the same manufacturer code, so the device code 0x8c decides.
    EXPECT_EQ(namesOf(v.matches()), Names{"AT27C256R"});
    EXPECT_FALSE(v.matchIdCodes(0x1e, 0x51));   // the MPU's codes, but the filter wants EPROMs
}

// Text and filter do not change between the two match calls. Unless matchIdCodes voids the cached
// answer, the second call would return its one-device list.
TEST_F(DevLib, MatchAfterIdCodesRebuilds)
{
    search("", 1);
    auto& v = vendor("ATMEL");
    ASSERT_TRUE(v.match());
    EXPECT_EQ(namesOf(v.matches()), (Names{"AT27C256R", "AT28C256"}));
    ASSERT_TRUE(v.matchIdCodes(0x1e, 0x8c));
    ASSERT_TRUE(v.match());
    EXPECT_EQ(namesOf(v.matches()), (Names{"AT27C256R", "AT28C256"}));
}

// 46 characters is the limit. A longer text is refused and the earlier one stays in force.
TEST_F(DevLib, FortySixCharacterText)
{
    const std::string longest(46, 'A');
    EXPECT_TRUE(programmer::setSearchText(longest));
    EXPECT_FALSE(vendor("ATMEL").match());
    EXPECT_FALSE(vendor("ATMEL").hasMatch());
    EXPECT_FALSE(programmer::setSearchText(longest + "A"));
    EXPECT_EQ(programmer::devLib().searchText, longest);
}

// Blanks are dropped from the wanted name and the rest must equal the whole device name, so
// "AT27C256" does not find AT27C256R.
TEST_F(DevLib, FindDeviceIgnoresBlanksButNotCase)
{
    struct Case { const char* vendor; const char* wanted; const char* found; };
    const Case cases[] = {
        {"NATIONAL", "27C 256", "27C256"}, {"NATIONAL", "27c256", nullptr}, {"NATIONAL", " 27C256-15 ", "27C256-15"},
        {"ATMEL", "AT27C256", nullptr},    {"NOPOOL", "NP1", nullptr},      {"EMPTY", "", nullptr},
    };
    for (const Case& c : cases) {
        auto d = vendor(c.vendor).findDevice(c.wanted);
        // A missing device becomes a text, so one comparison covers both outcomes.
        EXPECT_EQ(d ? d->name : std::string("(none)"), c.found ? c.found : "(none)") << c.wanted;
    }
    auto d = vendor("NATIONAL").findDevice("27C256");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->manCode, 0x8f);
    EXPECT_EQ(d->codeId, 0x14);
    EXPECT_TRUE(diagnostics.empty());   // a missing pool is no diagnostic
}

TEST_F(DevLib, ViewsShareWithoutOwning)
{
    search("", 0);
    auto& v = vendor("ATMEL");
    ASSERT_TRUE(v.match());
    {
        programmer::TDeviceCollection devices(v.matches(), framework::TCollection::View{});
        programmer::TVendorCollection shown(*vendors, framework::TCollection::View{});
        EXPECT_EQ(devices.count(), 4);
        EXPECT_EQ(shown.count(), vendors->count());
    }
    EXPECT_EQ(namesOf(v.matches()).front(), "AT27C256R");
}

} // namespace
