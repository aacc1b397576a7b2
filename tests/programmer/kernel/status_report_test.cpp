// Reading the kernel status after an operation, and the texts of its codes.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/kernel/kernel_status_report.h"
#include "programmer/primitives/timed.h"
#include "services/message_tables.h"
#include "tests/param_name.h"

#include <cstring>

namespace {

using namespace testlink;
using namespace programmer;
namespace c = wire::cmd;

using KernelStatusRead = SimLinkTest;

// With the status still 0, the read goes to the programmer: a long wait with argument 100, 0, the
// packet a wait of 10000 gives further down, then the over-current command twice. The order is
// part of the check, since the whole byte sequence is compared.
TEST_F(KernelStatusRead, AtZeroWaitsAndTestsForOverCurrent)
{
    EXPECT_EQ(kernelStatus(), KST_OK);
    EXPECT_EQ(commandBytes(), bytes({c::kLongWait, 100, 0, c::kOverCurrent, c::kOverCurrent}));
}

TEST_F(KernelStatusRead, ALatchedOverCurrentGivesTwo)
{
    sim.firmware().latchOverCurrent();
    EXPECT_EQ(kernelStatus(), KST_OVER_CURRENT);
}

TEST_F(KernelStatusRead, AtOneSendsNothing)
{
    // An error already recorded is returned as it stands, with no strobe at all, so after a
    // time-out the read puts no further traffic on the link.
    kernelStatusSet(KST_LINK_TIMEOUT);
    EXPECT_EQ(kernelStatus(), KST_LINK_TIMEOUT);
    EXPECT_TRUE(sim.strobes().empty());
}

TEST(KernelStatusTexts, ByCode)
{
    struct Case { int code; const char* text; };
    // Code 0 has an empty text while a code outside the table has none, so callers must expect a
    // null pointer; 28 is the last code with a text and 29 the first without.
    const Case cases[] = {
        {-1, nullptr},
        {0, ""},
        {1, "VOSKAR-MX power off or disconnected from PC !"},
        {6, "Device code unmatched !"},
        {7, "Please select EP1810(89) !"},
        {28, "Parity Bit(s) Error!"},
        {29, nullptr},
        {1000, nullptr},
    };
    for (const Case& k : cases) {
        const char* text = kernelStatusText(k.code);
        if (!k.text)
            EXPECT_EQ(text, nullptr) << k.code;
        else
            EXPECT_STREQ(text, k.text) << k.code;
    }
}

TEST(KernelStatusTexts, LinkAndKernelCodesShareTheErrorTexts)
{
    // Code 1 takes entry 29 and code 6 entry 34, so adding or removing a message ahead of them
    // breaks this mapping.
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(kernelStatusText(code), errorMessages[28 + code]) << code;
}

TEST(AlgorithmLogTexts, ByNumber)
{
    EXPECT_STREQ(algorithmLogText(0), "");
    EXPECT_STREQ(algorithmLogText(1), "Please wait 58sec more after the programming progress reach to 100% !");
    EXPECT_NE(std::strchr(algorithmLogText(2), '\n'), nullptr);
    EXPECT_EQ(algorithmLogText(3), nullptr);
    EXPECT_EQ(algorithmLogText(-1), nullptr);
}

} // namespace

namespace {

struct WaitCase {
    std::uint32_t time;
    std::vector<std::uint8_t> packet;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << "wait " << c.time; }

class ProgrammerWaits : public SimLinkTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ProgrammerWaits, ShortAndLongForms)
{
    EXPECT_TRUE(pgmWait(GetParam().time));
    EXPECT_EQ(commandBytes(), GetParam().packet);
}

// Times up to 255 fit the one-byte short form. From 256 the argument is the time divided by 100,
// low byte first: 256 gives 2 and drops the remaining 56, and 10000 gives 100.
INSTANTIATE_TEST_SUITE_P(Times, ProgrammerWaits,
                         ::testing::Values(WaitCase{0, {c::kShortWait, 0}}, WaitCase{255, {c::kShortWait, 255}},
                                           WaitCase{256, {c::kLongWait, 2, 0}},
                                           WaitCase{10000, {c::kLongWait, 100, 0}}),
                         testnames::printed);

} // namespace
