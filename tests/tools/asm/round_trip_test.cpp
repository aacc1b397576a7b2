// The disassembly of any stored code assembles back to the same bytes.
#include "tools/asm/algorithm_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes reassembled(const Bytes& bytes)
{
    const std::string text = tools::disassembleAlgorithm(bytes.data(), bytes.size());
    Bytes out;
    std::string error;
    EXPECT_TRUE(tools::assembleAlgorithm(text, "dis", 1, {}, out, error)) << error << "\n" << text;
    return out;
}

TEST(RoundTrip, RandomBytes)
{
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes(random() % 60);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random() % (round % 2 ? 256 : 160));
        ASSERT_EQ(reassembled(bytes), bytes);
    }
}

TEST(Disassembly, IndentsStructuresAndWritesLeftoversAsBytes)
{
    const Bytes bytes = {97, 0, 2, 1, 103, 99, 95, 151, 61};
    EXPECT_EQ(tools::disassembleAlgorithm(bytes.data(), bytes.size()),
              "while b0 lt b1\n"
              "  break\n"
              "endwhile\n"
              "db 0x5f\n"
              "db 0x97\n"
              "db 0x3d\n");
}

TEST(Disassembly, UnclosedStartsBecomeBytes)
{
    const Bytes bytes = {93, 0, 0, 1, 100, 104};
    EXPECT_EQ(tools::disassembleAlgorithm(bytes.data(), bytes.size()), "db 0x5d 0x00 0x00 0x01\ndb 0x64\ndb 0x68\n");
}

} // namespace
