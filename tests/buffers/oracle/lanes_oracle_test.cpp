#include "tests/buffers/fileio_fixture.h"
#include "tests/buffers/oracle/run_command.h"

namespace {

using namespace buffers;
using namespace testing_fileio;

// srec_cat's lane filter; a group of one byte is the data as it is.
std::string laneFilter(const char* filter, ByteLane lane)
{
    if (lane.group == 1)
        return "";
    return std::string(" -") + filter + " " + std::to_string(lane.group) + " " + std::to_string(lane.index) + " 1";
}

class LanesOracle : public FileIOTest {};

TEST_F(LanesOracle, LoadsMergeLikeSplitAndUnsplit)
{
    SKIP_WITHOUT_SREC_CAT();
    oracle::writeRandom(path("in.bin"), 1000, 7);
    const std::string prefill(4096, '\xAA');
    writeFile("pre.bin", prefill);
    for (std::uint32_t fl = 0; fl <= FIO_LANE_4OF4; ++fl) {
        for (std::uint32_t bl = 0; bl <= FIO_LANE_4OF4; ++bl) {
            SCOPED_TRACE(testing::Message() << "file lane " << fl << ", buffer lane " << bl);
            const ByteLane f = byteLane(fl), b = byteLane(bl);
            const std::string srec = "srec_cat " + path("in.bin") + " -binary" + laneFilter("split", f) +
                                     laneFilter("unsplit", b) + " -offset 0x10 -o " + path("lanes.srec");
            ASSERT_EQ(oracle::run(srec), 0);
            ASSERT_EQ(oracle::run("srec_cat " + path("lanes.srec") + " " + path("pre.bin") + " -binary -exclude -within " +
                                  path("lanes.srec") + " -o " + path("merged.bin") + " -binary"),
                      0);
            buffer.resize(4096);
            buffer.write(reinterpret_cast<const std::uint8_t*>(prefill.data()), 0, 4096);
            ASSERT_EQ(load("in.bin", [&](FileIOOptionsT& o) {
                          with(FIO_FMT_BINARY, 0, 0x10, 0x1000000)(o);
                          o.fileLane = fl;
                          o.bufferLane = bl;
                      }),
                      1);
            const std::string merged = readFile("merged.bin");
            const Bytes got = bytes(0, 4096);
            EXPECT_EQ(std::string(got.begin(), got.end()), merged);
        }
    }
}

TEST_F(LanesOracle, SavesEqualSplit)
{
    SKIP_WITHOUT_SREC_CAT();
    oracle::writeRandom(path("in.bin"), 1000, 8);
    const std::string data = readFile("in.bin");
    buffer.resize(1000);
    buffer.write(reinterpret_cast<const std::uint8_t*>(data.data()), 0, 1000);
    for (std::uint32_t bl = 0; bl <= FIO_LANE_4OF4; ++bl) {
        SCOPED_TRACE(bl);
        const ByteLane b = byteLane(bl);
        std::filesystem::remove(path("out.bin"));
        ASSERT_EQ(save("out.bin", [&](FileIOOptionsT& o) {
                      with(FIO_FMT_BINARY, 0, 0, 1000)(o);
                      o.bufferLane = bl;
                  }),
                  1);
        ASSERT_EQ(oracle::run("srec_cat " + path("in.bin") + " -binary" + laneFilter("split", b) + " -o " +
                              path("split.bin") + " -binary"),
                  0);
        EXPECT_EQ(readFile("out.bin"), readFile("split.bin"));
    }
}

} // namespace
