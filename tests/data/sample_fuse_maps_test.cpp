// The fuse maps of the sample logic family GB_____: its devices bind with their functions, and
// the 16V8-class map puts its fuses where its layout says.
#include "buffers/fusemap/fuse_code.h"
#include "framework/streams/resource_file.h"
#include "programmer/devcode/registration.h"
#include "programmer/kernel/kernel.h"
#include "tools/rez/bound_dump.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using buffers::FuseLayoutWords;
using buffers::FuseLineT;

class SampleFuseMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmer::registerDevCodeClasses();
        programmer::registerKernelClass();
        std::string error;
        file = framework::TResourceFile::open(std::string(VOSKAR_SAMPLE_DIR) + "/GB_____.rez", error);
        ASSERT_NE(file, nullptr) << error;
    }
    std::unique_ptr<buffers::TFuseCode> map(const std::string& key)
    {
        std::string error;
        auto obj = file->get(key, &error);
        std::unique_ptr<buffers::TFuseCode> code(dynamic_cast<buffers::TFuseCode*>(obj.release()));
        EXPECT_NE(code, nullptr) << key << ": " << error;
        if (code) {
            EXPECT_TRUE(code->compile(error)) << key << ": " << error;
        }
        return code;
    }

    std::unique_ptr<framework::TResourceFile> file;
};

TEST_F(SampleFuseMaps, TheDevicesBindWithTheirEightFunctions)
{
    for (const auto& [id, text] : {std::pair{0x40, "D40 bound\n"}, {0x41, "D41 bound\n"}, {0x42, "D42 bound\n"}}) {
        std::string out, error;
        EXPECT_TRUE(tools::dumpBoundDevice(file->image(), file->path(), static_cast<std::uint16_t>(id), out, error))
            << error;
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), text);
        std::size_t functions = 0;
        for (auto at = out.find("\nfunction "); at != std::string::npos; at = out.find("\nfunction ", at + 1))
            ++functions;
        EXPECT_EQ(functions, 8u) << out;
    }
}

TEST_F(SampleFuseMaps, TheMapsHaveTheirWords)
{
    EXPECT_EQ(map("F1")->words(), (FuseLayoutWords{33, 0, 81, 70, 64, 2194}));
    EXPECT_EQ(map("F2")->words(), (FuseLayoutWords{45, 0, 131, 134, 64, 5892}));
}

TEST_F(SampleFuseMaps, The16V8MapPlacesItsFuses)
{
    auto code = map("F1");
    ASSERT_NE(code, nullptr);
    using Place = std::array<std::uint16_t, 4>; // code, row, column, bit
    std::vector<Place> places;
    code->resetIterators();
    for (bool more = true; more;) {
        Place p{};
        more = code->nextFuse(p[0], p[1], p[2], p[3]);
        places.push_back(p);
    }
    ASSERT_EQ(places.size(), 2194u);
    const std::map<std::size_t, Place> expected = {
        {0, {1, 0, 0, 0}},     {31, {1, 31, 0, 0}},   {32, {1, 0, 0, 1}},   {2047, {1, 31, 0, 63}},
        {2048, {3, 33, 0, 0}}, {2056, {2, 32, 0, 0}}, {2193, {3, 33, 0, 81}},
    };
    for (const auto& [fuse, place] : expected)
        EXPECT_EQ(places[fuse], place) << "fuse " << fuse;

    std::vector<FuseLineT> table;
    code->fillLineTable(table);
    std::vector<FuseLineT> lines;
    for (std::uint32_t i = 0; i < 64; ++i)
        lines.push_back({32 * i, 32});
    lines.insert(lines.end(), {{2048, 8}, {2056, 64}, {2120, 8}, {2128, 64}, {2192, 1}, {2193, 1}, {2194, 0}});
    EXPECT_EQ(table, lines);
}

} // namespace
