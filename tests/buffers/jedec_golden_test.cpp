// Written JEDEC files against files written by hand from the JEDEC definitions, byte for byte,
// and read back.
#include "jedec_fixture.h"

#include "buffers/file_clock.h"
#include "services/testing/recording_operator_services.h"
#include "tests/buffers/fuse/fuse_example.h"

#include <cstdlib>
#include <ctime>

namespace {

using namespace testing_jedec;

// The clock at the epoch in UTC for the test's length.
class UtcEpoch {
public:
    UtcEpoch()
    {
        const char* tz = std::getenv("TZ");
        if (tz)
            saved_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        clock_.setWallSeconds(0);
        buffers::setFileClock(&clock_);
    }
    ~UtcEpoch()
    {
        buffers::setFileClock(nullptr);
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    UtcEpoch(const UtcEpoch&) = delete;
    UtcEpoch& operator=(const UtcEpoch&) = delete;

private:
    platform::FakeTickClock clock_;
    std::optional<std::string> saved_;
};

// The example map of 8 fuses in two lines of 4, holding 1,0,0,1,1,1,0,0.
std::unique_ptr<JedecDevice> exampleDevice()
{
    auto d = std::make_unique<JedecDevice>(fusetest::compiled(fusetest::kExampleTokens, fusetest::kExampleWords));
    d->setFuses(fusetest::kExampleStates);
    return d;
}

const std::string& kGoldenText = fusetest::kExampleJedecText;
const std::string& kGoldenFile = fusetest::kExampleJedecFile;

TEST(JedecGolden, TheExampleMapIsWrittenAsByHand)
{
    UtcEpoch epoch;
    ui::RecordingOperatorServices services;
    ASSERT_EQ(kGoldenFile.size(), 105u);
    EXPECT_EQ(exampleDevice()->write(), kGoldenFile);

    // Both sums from the bytes: every character from STX to ETX, and the fuse states of the L
    // lines as 8-bit words, fuse 0 the lowest bit.
    EXPECT_EQ(fusetest::transmissionSum(kGoldenText), 0x15e1u);
    std::string states;
    for (std::size_t at = kGoldenText.find("\nL"); at != std::string::npos; at = kGoldenText.find("\nL", at + 1))
        states += kGoldenText.substr(at + 9, 4);
    unsigned word = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
        word |= static_cast<unsigned>(states[i] - '0') << (i % 8);
    EXPECT_EQ(word, 0x39u);
}

TEST(JedecGolden, TheHandWrittenFileReadsBack)
{
    ui::RecordingOperatorServices services;
    JedecDevice d(fusetest::compiled(fusetest::kExampleTokens, fusetest::kExampleWords));
    ASSERT_EQ(d.read(kGoldenFile), 1);
    EXPECT_EQ(d.state(), exampleDevice()->state());
}

TEST(JedecGolden, VectorsAreCountedAndNumbered)
{
    UtcEpoch epoch;
    ui::RecordingOperatorServices services;
    auto device = exampleDevice();
    JedecDevice& d = *device;
    d.addVectors(10, '0');
    std::string expected = kGoldenText.substr(0, kGoldenText.find("\x03")) + "QP20*\r\nQV10*\r\n";
    for (int i = 1; i <= 10; ++i) {
        const std::string number = std::to_string(i);
        expected += "V" + std::string(5 - number.size(), '0') + number + " " +
                    std::string(20, static_cast<char>('0' + (i - 1) % 10)) + "*\r\n";
    }
    const std::string text = d.write();
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(0, text.size() - 5), expected);
    EXPECT_EQ(text[text.size() - 5], '\x03');

    JedecDevice back(fusetest::compiled(fusetest::kExampleTokens, fusetest::kExampleWords));
    back.vectors.reset(3);
    ASSERT_EQ(back.read(text), 1);
    EXPECT_EQ(back.state(), d.state());
}

// Fuses past the map's lines go out in lines of its longest line; lines past the array are cut.
TEST(JedecGolden, LinesFollowTheArrayNotTheMap)
{
    ui::RecordingOperatorServices services;
    struct Case { std::uint32_t fuses; std::string lines; };
    const Case cases[] = {
        {11, "QF11*\r\nL000000 1001*\r\nL000004 1100*\r\nL000008 111*\r\nC0040*\r\n"},
        {13, "QF13*\r\nL000000 1001*\r\nL000004 1100*\r\nL000008 1111*\r\nL000012 1*\r\nC0058*\r\n"},
        {6, "QF6*\r\nL000000 1001*\r\nL000004 11*\r\nC0039*\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuses);
        JedecDevice d(fusetest::compiled(fusetest::kExampleTokens, fusetest::kExampleWords), 0, c.fuses);
        Bytes states = fusetest::kExampleStates;
        states.resize(c.fuses, 1);
        d.setFuses(states);
        const std::string text = d.write();
        const auto from = text.find("QF");
        EXPECT_EQ(text.substr(from, text.find('\x03') - from), c.lines);
    }
}

} // namespace
