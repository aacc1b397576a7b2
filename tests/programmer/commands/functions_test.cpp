// Resident functions, configuration images and lamps: bad stored code sends nothing.
#include "function_table.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/commands/functions.h"
#include "programmer/records/function_kind.h"
#include "wire/wire_protocol.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

// Only the length matters to the table below, which asks for one byte less than an image needs.
std::vector<std::uint8_t> imageOf(std::size_t size)
{
    return std::vector<std::uint8_t>(size, 0x3C);
}

// Stored code is a two-byte id, a two-byte body length, both low byte first, and then the body.
// Entry 4 announces 3 body bytes and has 2. The six entries end at index 5, so index 6 is the
// first one past the table.
const FunctionTable kBad({
    {KFN_RESIDENT, {}},                          // 0: no code
    {KFN_RESIDENT, {0x01}},                      // 1: not even an id
    {KFN_RESIDENT, {0x01, 0x00, 0x01}},          // 2: id, half a length
    {KFN_RESIDENT, {0x01, 0x00, 0x00, 0x00}},    // 3: body length 0
    {KFN_RESIDENT, {0x01, 0x00, 0x03, 0x00, 'N', 1}}, // 4: body longer than stored
    {KFN_CFUNCTION, imageOf(wire::kConfigImageSize - 1)}, // 5: image source too short
});

struct BadCall {
    const char* name;
    std::function<bool()> call;
};

class BadStoredCode : public SimLinkTest, public ::testing::WithParamInterface<BadCall> {};

// The empty strobe trace shows that the stored code is checked before the first byte goes out; a
// packet begun and then given up would leave the programmer waiting for the rest.
TEST_P(BadStoredCode, SendsNothingAndReportsNoFunction)
{
    setFunctionView(&kBad);
    EXPECT_FALSE(GetParam().call());
    EXPECT_EQ(kernelStatusWord(), KST_NO_FUNCTION);
    EXPECT_TRUE(sim.strobes().empty());
}

// Starting a function sends only its id, so the start rows cover a missing id, half an id and a
// bad index, but no faulty length. The resident set passes over an entry without code, as entry 2
// in the golden trace table shows, so here it stops at entry 1.
INSTANTIATE_TEST_SUITE_P(Functions, BadStoredCode, ::testing::Values(
    BadCall{"DownloadNoCode", [] { return downloadFunction(0); }},
    BadCall{"DownloadNoId", [] { return downloadFunction(1); }},
    BadCall{"DownloadHalfLength", [] { return downloadFunction(2); }},
    BadCall{"DownloadEmptyBody", [] { return downloadFunction(3); }},
    BadCall{"DownloadShortBody", [] { return downloadFunction(4); }},
    BadCall{"DownloadIndexPastTable", [] { return downloadFunction(6); }},
    BadCall{"DownloadNegativeIndex", [] { return downloadFunction(-1); }},
    BadCall{"StartNoCode", [] { return startResidentFunction(0); }},
    BadCall{"StartHalfId", [] { return startResidentFunction(1); }},
    BadCall{"StartIndexPastTable", [] { return startResidentFunction(9); }},
    BadCall{"ImageTooShort", [] { return loadFunctionAsConfigImage(5); }},
    BadCall{"ImageNoCode", [] { return loadFunctionAsConfigImage(0); }},
    BadCall{"ResidentSetStopsAtTheFirstBad", [] { return downloadResidentFunctions(); }}),
    [](const auto& param) { return std::string(param.param.name); });

using Functions = SimLinkTest;

// The empty C function does no harm because only resident entries are looked at. A null view
// counts as nothing to download, which is a success and not an error.
TEST_F(Functions, WithoutResidentFunctionsNothingIsSent)
{
    const FunctionTable none({{KFN_INTERPRETED, {1, 2, 3, 4, 5}}, {KFN_CFUNCTION, {}}});
    setFunctionView(&none);
    EXPECT_TRUE(downloadResidentFunctions());
    setFunctionView(nullptr);
    EXPECT_TRUE(downloadResidentFunctions());
    EXPECT_TRUE(sim.strobes().empty());
}

// The body has to be downloaded first, since the start packet carries only id 5 and the programmer
// runs the copy it holds.
TEST_F(Functions, AStartedFunctionRunsItsPacketsInTheProgrammer)
{
    // Body length 5 covers two packets: the lamp packet with mask 4, and the 'O' packet with 10,
    // 0, which accounts for the 1000 microseconds expected below.
    const FunctionTable one({{KFN_RESIDENT, {0x05, 0x00, 0x05, 0x00, wire::cmd::kLamp, 4, 'O', 10, 0}}});
    setFunctionView(&one);
    ASSERT_TRUE(downloadFunction(0));
    // Taken after the download, so that only the time of the started function is measured.
    const auto before = sim.firmware().micros();
    ASSERT_TRUE(startResidentFunction(0));
    EXPECT_EQ(sim.firmware().lamp(), 4);
    EXPECT_EQ(sim.firmware().micros() - before, 1000u);
    EXPECT_TRUE(sim.violations().empty());
}

TEST_F(Functions, BuiltinImagesAreTwoDistinctNonConstantBlocks)
{
    const std::uint8_t* a = builtinConfigImage(0);
    const std::uint8_t* b = builtinConfigImage(1);
    // Both pointers are read from in the lines below, so a null must end the test here.
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(std::equal(a, a + wire::kConfigImageSize, b));
    EXPECT_FALSE(std::all_of(a, a + wire::kConfigImageSize, [&](std::uint8_t x) { return x == a[0]; }));
    EXPECT_FALSE(std::all_of(b, b + wire::kConfigImageSize, [&](std::uint8_t x) { return x == b[0]; }));
    // Only indexes 0 and 1 exist; any other gives null, and sending such an image fails before a
    // strobe is made.
    EXPECT_EQ(builtinConfigImage(2), nullptr);
    EXPECT_EQ(builtinConfigImage(-1), nullptr);
    EXPECT_FALSE(sendBuiltinConfigImage(2));
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(Functions, ALoadedImageIsHeldByTheProgrammer)
{
    ASSERT_TRUE(loadConfigImage(builtinConfigImage(0)));
    EXPECT_EQ(sim.firmware().state().image, wire::kBuiltinImages[0]);
    // Setting the current image is separate from loading one. The comparison is between pointers,
    // so it shows that the same block is handed back and not merely equal bytes.
    setCurrentConfigImage(builtinConfigImage(1));
    EXPECT_EQ(currentConfigImage(), builtinConfigImage(1));
}

using Lamp = SimLinkTest;

// Lamp n from 0 to 2 is sent as the mask 1 << n, so lamp 2 gives 4. Any other number, negative
// ones included, gives mask 0 and still counts as a successful call.
TEST_F(Lamp, NumbersOutsideTheTableTurnEveryLampOff)
{
    struct Case { int n; std::uint8_t mask; };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 0}, Case{4, 0}, Case{-1, 0}, Case{1000, 0}}) {
        ASSERT_TRUE(setStatusLamp(c.n));
        EXPECT_EQ(sim.firmware().lamp(), c.mask) << c.n;
    }
}

} // namespace
