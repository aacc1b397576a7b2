// JEDEC files written and read back on the sample 16V8-class map, an E-field device, and a
// file written by hand in other lines than the map's.
#include "jedec_fixture.h"

#include "framework/streams/registry.h"
#include "framework/streams/resource_file.h"
#include "services/testing/recording_operator_services.h"
#include "tests/buffers/fuse/fuse_example.h"

namespace {

using namespace testing_jedec;

// The map F1 of the sample logic family, 2194 fuses in 70 lines.
std::unique_ptr<buffers::TFuseCode> sampleF1()
{
    framework::streamRegistry().add<buffers::TFuseCode>();
    std::string error;
    auto file = framework::TResourceFile::open(std::string(VOSKAR_SAMPLE_DIR) + "/GB_____.rez", error);
    EXPECT_NE(file, nullptr) << error;
    if (!file)
        return nullptr;
    std::unique_ptr<buffers::TFuseCode> code(dynamic_cast<buffers::TFuseCode*>(file->get("F1", &error).release()));
    EXPECT_NE(code, nullptr) << error;
    EXPECT_TRUE(code && code->compile(error)) << error;
    return code;
}

// The JEDEC fuse checksum of the states, worked out here: 8-bit words, fuse 0 the lowest bit.
unsigned fuseChecksum(const Bytes& states)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < states.size(); i += 8) {
        unsigned word = 0;
        for (std::size_t b = 0; b < 8 && i + b < states.size(); ++b)
            word |= static_cast<unsigned>(states[i + b] & 1) << b;
        sum += word;
    }
    return sum & 0xFFFF;
}

TEST(JedecRoundTrip, TheSampleMapWithRandomFusesAndVectors)
{
    ui::RecordingOperatorServices services;
    auto code = sampleF1();
    ASSERT_NE(code, nullptr);
    JedecDevice d(std::move(code));
    const Bytes states = randomFuses(2194, 7);
    d.setFuses(states);
    d.addVectors(10, '0');
    const std::string text = d.write();
    EXPECT_EQ(fusetest::occurrences(text, "\nL"), 70u) << "one L line per line of the map";

    JedecDevice back(sampleF1());
    auto io = back.io();
    std::istringstream in(text);
    ASSERT_EQ(io.readJedec(in), 1) << testing::PrintToString(services.logLines(LogKind::Error));
    EXPECT_EQ(back.state(), d.state());
    EXPECT_EQ(io.jedecReport().fuseSum, fuseChecksum(states));
    EXPECT_EQ(io.jedecReport().fileSum, fuseChecksum(states));
}

TEST(JedecRoundTrip, AnEFieldIsWrittenAsOneELine)
{
    ui::RecordingOperatorServices services;
    JedecDevice d(buffers::lineFuseMap(9, 8), 4);
    d.setFuses(Bytes(9, 1));
    d.setEFuses(Bytes(4, 1));
    const std::string text = d.write();
    EXPECT_NE(text.find("*\r\nL000000 11111111*\r\nL000008 1*\r\nE1111*\r\nC011e*\r\n\x03"), std::string::npos) << text;

    JedecDevice back(buffers::lineFuseMap(9, 8), 4);
    back.blankIsFF = 0;
    auto io = back.io();
    std::istringstream in(text);
    ASSERT_EQ(io.readJedec(in), 1);
    EXPECT_EQ(io.jedecReport().fuseSum, 0x011E);
    EXPECT_EQ(back.state(), d.state());
}

TEST(JedecRoundTrip, AHandWrittenFileInLinesOf32LoadsIntoTheSampleMap)
{
    ui::RecordingOperatorServices services;
    const Bytes states = randomFuses(2194, 11);
    std::string text = "\x02" "hand written*\r\nQF2194*\r\nF0*\r\n";
    for (std::size_t first = 0; first < states.size(); first += 32) {
        text += "L" + std::to_string(first) + " ";
        for (std::size_t i = first; i < std::min(first + 32, states.size()); ++i)
            text += static_cast<char>('0' + states[i]);
        text += "*\r\n";
    }
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "C%04X*", fuseChecksum(states));
    text += std::string(checksum) + "\r\n\x03" "0000";

    JedecDevice d(sampleF1());
    ASSERT_EQ(d.read(text), 1) << testing::PrintToString(services.logLines(LogKind::Error));
    EXPECT_EQ(d.state().fuses, states);
    JedecDevice expected(sampleF1());
    expected.setFuses(states);
    EXPECT_EQ(d.state(), expected.state()) << "the program records are prepared";
}

} // namespace
