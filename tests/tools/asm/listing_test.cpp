// Compiled words as a listing: positions, op names, jumps as targets, data as bytes.
#include "tools/asm/algorithm_text.h"
#include "tests/param_name.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct ListingCase {
    std::vector<std::uint16_t> words;
    const char* listing;
};

// The first line of the listing, without its position.
void PrintTo(const ListingCase& c, std::ostream* out)
{
    std::istringstream listing(c.listing);
    std::string position, first;
    listing >> position >> std::ws;
    std::getline(listing, first);
    *out << first;
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, OneInstructionALine)
{
    const auto& c = GetParam();
    EXPECT_EQ(tools::listAlgorithm(c.words.data(), c.words.size()), c.listing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListingCase{{74, 0, 0, 2, 1, 0, 4, 84, 76, 2, 84},
                    "    0  cmp 0 2 1 -> 10\n    7  nop\n    8  jump -> 11\n   10  nop\n"},
        ListingCase{{40, 2, 3, 0x2211, 0x0033, 36, 0x4240, 0x000F},
                    "    0  load 2 3 0x11 0x22 0x33\n    5  wait 1000000\n"},
        ListingCase{{93, 1, 2, 2, 94, 0xFFF0 /* back */, 0, 0x10, 79},
                    "    0  pinloop 1 2 -> 5\n    4  endpinloop\n    5  word 0xfff0\n    6  pin 16\n    8  overcurrent\n"},
        ListingCase{{72, 1, 5}, "    0  word 0x0048\n    1  cmd 5\n"},
        ListingCase{{13, 0x10, 0x21}, "    0  word 0x000d\n    1  word 0x0010\n    2  word 0x0021\n"}),
    testnames::printed);

} // namespace
