#include "buffers/formats/registry.h"

#include "buffers/fileio_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace buffers;

TEST(Registry, EveryFormatIndexHasOneRowFoundByItsName)
{
    for (std::uint32_t id = FIO_FMT_BINARY; id <= FIO_FMT_STRAIGHT_HEX; ++id) {
        const DataFormat* f = findFormat(id);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_EQ(f->id, id);
        EXPECT_EQ(findFormat(f->name), f) << f->name;
    }
    EXPECT_EQ(findFormat(FIO_FMT_STRAIGHT_HEX + 1), nullptr);
    EXPECT_EQ(findFormat("elf"), nullptr);
    EXPECT_EQ(findFormat(""), nullptr);
}

// A record format's lead character makes the file its candidate; the ABS header check is
// asked only for any other first character.
TEST(Registry, TheFirstCharacterPicksTheCandidate)
{
    std::string absLike(30, 'Z');
    absLike[18] = 0;
    absLike[19] = 7;
    absLike[28] = 0;
    absLike[29] = 0x10;
    struct Case { const char* what; char first; std::uint32_t format; };
    for (const Case c : {Case{"other first character", 'Z', FIO_FMT_HP64000ABS},
                         Case{"Intel lead, no valid record", ':', FIO_FMT_BINARY}}) {
        std::string file = absLike;
        file[0] = c.first;
        std::istringstream in(file);
        EXPECT_EQ(detectFileFormat(in), c.format) << c.what;
    }
}

} // namespace
