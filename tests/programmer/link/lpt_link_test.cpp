/*
 * Checks the byte-level link against a scripted port and a clock that moves only when told to.
 * Each test sets what the status reads return, calls one link function, and compares the logged
 * port events, the returned value and sometimes the kernel status word. Timing tests step the
 * clock to one tick before a limit and then onto it. The pin tests answer according to the last
 * data byte written, so a reply depends on which line was addressed.
 */
#include "scripted_port.h"

#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_pins.h"

#include <deque>

namespace {

using namespace testlink;
using namespace programmer;

constexpr std::uint8_t kReady = 0x80;

// Status reads follow the given values, the last one repeating.
std::function<std::uint8_t()> sequence(std::deque<std::uint8_t> values)
{
    // The lambda owns its copy of the script and uses it up, so a test needs a new sequence for
    // each run. The script must hold at least one value, because front() is read before any size
    // check.
    return [values]() mutable {
        const std::uint8_t v = values.front();
        if (values.size() > 1)
            values.pop_front();
        return v;
    };
}

std::vector<PortEvent> writesOf(const std::vector<PortEvent>& events)
{
    std::vector<PortEvent> writes;
    // Status reads are dropped because the number of polls is not what these comparisons are
    // about; the order of the writes is kept.
    for (const auto& e : events)
        if (e.what != 'S')
            writes.push_back(e);
    return writes;
}

using ReplyByte = ScriptedLinkTest;

TEST_F(ReplyByte, LowNibbleFromReadyStatusHighNibbleAfterControl8)
{
    struct Case { std::uint8_t s1, s2, byte; };
    // Bits 3 to 6 of each status carry a nibble, low one first: 0xA8 gives 5 and 0x50 gives A, so
    // the byte is 0xA5. Only the first status needs bit 7; the second is taken without a ready
    // wait, as 0x50 has that bit clear.
    const Case cases[] = {
        {0x80 + (0x5 << 3), 0xA << 3, 0xA5},
        {0x80 | 0x78, 0x78, 0xFF},
        {0x80, 0x00, 0x00},
        {0x80 | (0x3 << 3) | 0x07, 0x80 | (0xC << 3) | 0x07, 0xC3}, // bits outside 3-6 are ignored
        {0x80 | (0x1 << 3), 0x8 << 3, 0x81},
    };
    for (const auto& c : cases) {
        port->status = sequence({c.s1, c.s2});
        std::uint8_t out = 0;
        ASSERT_TRUE(lptReadByte(out));
        EXPECT_EQ(out, c.byte) << int(c.s1) << " " << int(c.s2);
        EXPECT_EQ(port->events[1], (PortEvent{'C', 8}));
    }
}

TEST_F(ReplyByte, ExpiredWaitLeavesOutUntouched)
{
    port->status = [] { return std::uint8_t{0}; };
    std::uint8_t out = 0x42;
    EXPECT_FALSE(lptReadByte(out)); // no time-out set: the first not-ready read expires
    EXPECT_EQ(out, 0x42);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

using LinkTimer = ScriptedLinkTest;

TEST_F(LinkTimer, KeepsTheLargestUntilExpiry)
{
    // A second makes 18 ticks, so 30 seconds are 540, and the later request for 1 second does not
    // shorten the running wait. The limit is reached when the elapsed ticks equal the length: 539
    // is too early, 540 is not. Expiry drops the old length, so the next request counts as new and
    // gives 18.
    setLinkTimeout(30);
    setLinkTimeout(1);
    EXPECT_EQ(linkTimeoutLength(), 540u);
    clock.advance(539);
    EXPECT_FALSE(linkTimeoutExpired());
    clock.advance(1);
    EXPECT_TRUE(linkTimeoutExpired());
    setLinkTimeout(1);
    EXPECT_EQ(linkTimeoutLength(), 18u);
}

TEST_F(LinkTimer, AfterExpiryAReadyWaitFailsAtItsFirstNotReadyRead)
{
    setLinkTimeout(1);
    clock.advance(18);
    // Noticing the expiry also clears the time-out, so the wait below has no time left: one status
    // read, no clock movement, and the time-out status is set.
    ASSERT_TRUE(linkTimeoutExpired());
    port->status = [] { return std::uint8_t{0}; };
    EXPECT_FALSE(lptWaitReady());
    EXPECT_EQ(port->events.size(), 1u);
    EXPECT_EQ(clock.ticks(), 18u);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

TEST_F(LinkTimer, LongLengthsHoldWithoutWrapping)
{
    struct Case { std::uint32_t seconds, added, ticks; };
    // Seconds are multiplied by 18 and the added amount is taken as ticks: 1 second plus 60000
    // gives 60018. The products 72000 and 65538 need more than 16 bits; cut to 16, the latter
    // would expire after 2 ticks.
    const Case cases[] = {
        {4000, 0, 72000},
        {1, 60000, 60018},
        {3641, 0, 65538}, // just past 16 bits
    };
    for (const auto& c : cases) {
        linkStart(table, clock);
        setLinkTimeout(c.seconds);
        addLinkTimeout(c.added);
        ASSERT_EQ(linkTimeoutLength(), c.ticks);
        clock.advance(c.ticks - 1);
        EXPECT_FALSE(linkTimeoutExpired()) << c.seconds;
        clock.advance(1);
        EXPECT_TRUE(linkTimeoutExpired()) << c.seconds;
    }
}

TEST_F(LinkTimer, CountsAcrossTheTickCounterWrap)
{
    // The counter starts 8 ticks before it wraps, so 17 ticks later it reads 9. Unsigned
    // subtraction still gives 17 elapsed, one short of the 18 needed; comparing against an
    // absolute end time would go wrong here.
    clock.set(0xFFFFFFF8u);
    setLinkTimeout(1);
    clock.advance(17); // wraps through 0
    EXPECT_FALSE(linkTimeoutExpired());
    clock.advance(1);
    EXPECT_TRUE(linkTimeoutExpired());
}

TEST_F(LinkTimer, GeneralTimerExpiresOnceAndClears)
{
    // Unlike the link time-out, this one takes ticks, so 5 means 5 and not 90.
    setTimeout(5);
    clock.advance(4);
    EXPECT_FALSE(timeoutExpired());
    clock.advance(1);
    EXPECT_TRUE(timeoutExpired());
    EXPECT_TRUE(timeoutExpired()); // start and length are 0 now
}

using Settle = ScriptedLinkTest;

TEST_F(Settle, ReadsWhileReadyAtMostFiveTimes)
{
    struct Case { std::size_t readyAfterStrobe; std::size_t reads; };
    // The read that finds the port no longer ready counts too: 1 ready value gives 2 reads, and 4
    // give 5. From 5 on the cap ends the loop, so a port that stays ready cannot hold up the
    // sender.
    const Case cases[] = {{0, 1}, {1, 2}, {4, 5}, {5, 5}, {50, 5}};
    for (const auto& c : cases) {
        port->events.clear();
        std::deque<std::uint8_t> script{kReady}; // the ready wait before the strobe
        script.insert(script.end(), c.readyAfterStrobe, kReady);
        script.push_back(0x00);
        port->status = sequence(script);
        setLinkTimeout(1);
        ASSERT_TRUE(lptSendByte(0x33));
        EXPECT_EQ(port->readsAfterLastStrobe(), c.reads) << c.readyAfterStrobe;
    }
}

TEST_F(Settle, CommandAndPinStrobesUseTheirControlValues)
{
    port->status = [] { return kReady; };
    setLinkTimeout(1);
    // Data goes out before its strobe, and the strobe is a pair of control writes: 1 then 0 for a
    // command byte, 5 then 4 for a pin byte.
    ASSERT_TRUE(lptSendByte(0x12));
    ASSERT_TRUE(lptSendPinByte(0x34));
    EXPECT_EQ(writesOf(port->events), (std::vector<PortEvent>{{'D', 0x12}, {'C', 1}, {'C', 0}, {'D', 0x34}, {'C', 5}, {'C', 4}}));
}

TEST_F(Settle, NothingIsStrobedWhenTheWaitExpires)
{
    port->status = [] { return std::uint8_t{0}; };
    const std::uint8_t packet[] = {1, 2, 3};
    EXPECT_FALSE(lptSendBytes(packet, 3));
    // The data byte is put on the port before the ready wait, so it appears in the log although no
    // strobe follows to hand it over.
    EXPECT_EQ(port->events.front(), (PortEvent{'D', 1}));
    for (const auto& e : port->events)
        EXPECT_NE(e.what, 'C');
}

// Pin levels come back on status bit 3: line l reads bit l of the pattern.
class PinLists : public ScriptedLinkTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it is what opens the port and fills in the
        // pointer used here.
        ScriptedLinkTest::SetUp();
        port->status = [this] {
            // A pin byte is the line number times 4 plus an offset of 0 to 3, so shifting by 2
            // finds the line whatever the offset.
            const int line = port->data >> 2;
            return static_cast<std::uint8_t>(kReady | (((pattern >> line) & 1) << 3));
        };
        setLinkTimeout(1);
    }
    std::uint64_t pattern = 0;
};

TEST_F(PinLists, PlaceholdersAreNeverSent)
{
    // The first entry is the count, not a pin. The three entries after it are skipped both ways,
    // and each reads as a low level, so the 0xAA in the output becomes 0 rather than staying.
    const std::uint8_t list[] = {3, 252, 253, 255};
    const std::uint8_t levels[] = {0xFF};
    std::uint8_t out[1] = {0xAA};
    EXPECT_TRUE(lptSendPinList(1, list));
    EXPECT_TRUE(lptSendPinLevels(levels, list));
    EXPECT_TRUE(lptReadPinLevels(out, list));
    EXPECT_TRUE(port->pinBytes().empty());
    EXPECT_EQ(out[0], 0);
}

TEST_F(PinLists, SendPinListAddsTheOffset)
{
    const std::uint8_t list[] = {3, 4, 252, 8};
    EXPECT_TRUE(lptSendPinList(2, list));
    EXPECT_EQ(port->pinBytes(), (std::vector<std::uint8_t>{6, 10}));
}

TEST_F(PinLists, LevelsEndAfterTheFirstHighBit)
{
    const std::uint8_t list[] = {5, 40, 44, 48, 52, 56};
    // Bit 2 belongs to the third entry, 48, which goes out as 49; the low ones before it go out
    // unchanged. The first function stops there, while the second also sends the low levels for 52
    // and 56.
    const std::uint8_t levels[] = {0b0100};
    EXPECT_TRUE(lptSendPinLevels(levels, list));
    EXPECT_EQ(port->pinBytes(), (std::vector<std::uint8_t>{40, 44, 49}));
    port->events.clear();
    EXPECT_TRUE(lptSendAllPinLevels(levels, list));
    EXPECT_EQ(port->pinBytes(), (std::vector<std::uint8_t>{40, 44, 49, 52, 56}));
}

TEST_F(PinLists, NineSensedEntriesGiveTwoBytes)
{
    const std::uint8_t list[] = {9, 0, 4, 8, 12, 16, 20, 24, 28, 32};
    pattern = 0b1'0000'0101; // lines 0, 2 and 8 high
    std::uint8_t out[2] = {0xEE, 0xEE};
    EXPECT_TRUE(lptReadPinLevels(out, list));
    EXPECT_EQ(out[0], 0b0000'0101);
    EXPECT_EQ(out[1], 0b1);
    EXPECT_EQ(port->pinBytes(), (std::vector<std::uint8_t>{2, 6, 10, 14, 18, 22, 26, 30, 34}));
}

TEST_F(PinLists, ExpiryStoresThePartialByte)
{
    const std::uint8_t list[] = {3, 0, 4, 8};
    pattern = 0b11;
    // Never ready again once the third entry (sent as 10) is out; each read is one tick.
    port->status = [this] {
        // The clock must move inside the status read, because nothing else advances it while the
        // link polls; otherwise the wait on the third entry would never end. The levels of the
        // first two entries are already gathered by then and are stored despite the failure.
        clock.advance(1);
        const int line = port->data >> 2;
        const std::uint8_t level = static_cast<std::uint8_t>(((pattern >> line) & 1) << 3);
        return static_cast<std::uint8_t>((port->data == 10 ? 0 : kReady) | level);
    };
    std::uint8_t out[1] = {0xEE};
    EXPECT_FALSE(lptReadPinLevels(out, list));
    EXPECT_EQ(out[0], 0b11);
}

TEST_F(PinLists, ReadPinLevelTakesStatusBit3)
{
    pattern = 1u << 7;
    std::uint8_t out = 9;
    EXPECT_TRUE(lptReadPinLevel(out, 7 * 4 + 2));
    EXPECT_EQ(out, 1);
    EXPECT_EQ(lptSensePin(7 * 4), 1);          // sent as 30
    EXPECT_EQ(lptSensePinAsIs(6 * 4 + 1), 0);  // sent as 25
    EXPECT_TRUE(lptSensePinTo(out, 7 * 4 + 1)); // sent as 31
    EXPECT_EQ(out, 1);
    EXPECT_EQ(port->pinBytes(), (std::vector<std::uint8_t>{30, 30, 25, 31}));
}

using StreamReads = ScriptedLinkTest;

TEST_F(StreamReads, RequestOnTheirChannelThenReadWithoutAWaitFirst)
{
    struct Case {
        const char* name;
        bool (*read)(std::uint8_t&);
        std::vector<PortEvent> writes;
        char first; // 'D': the strobe comes before any status read
    };
    const Case cases[] = {
        {"command", lptRequestReadByte, {{'D', 0}, {'C', 1}, {'C', 0}, {'C', 8}}, 'D'},
        {"pin", lptRequestReadBytePin, {{'D', 0}, {'C', 5}, {'C', 4}, {'C', 8}}, 'D'},
        {"ack", lptReadByteAck, {{'C', 8}, {'D', 0xD0}, {'C', 5}, {'C', 4}}, 'S'},
    };
    // One constant status serves both halves of the reply, so each nibble is 6 and the byte 0x66.
    // It is always ready, which is why no time-out has to be set.
    port->status = [] { return static_cast<std::uint8_t>(0x80 | (0x6 << 3)); };
    for (const auto& c : cases) {
        port->events.clear();
        std::uint8_t out = 0;
        EXPECT_TRUE(c.read(out)) << c.name;
        EXPECT_EQ(out, 0x66) << c.name;
        EXPECT_EQ(writesOf(port->events), c.writes) << c.name;
        EXPECT_EQ(port->events.front().what, c.first) << c.name;
    }
}

TEST_F(StreamReads, AckIsNotSentWhenTheReadFails)
{
    port->status = [] { return std::uint8_t{0}; };
    std::uint8_t out = 0;
    EXPECT_FALSE(lptReadByteAck(out));
    // Even the control value 8 that asks for the high nibble is missing, since the read gives up
    // in the ready wait before it.
    EXPECT_TRUE(writesOf(port->events).empty());
}

} // namespace
