#include "buffers/buffer.h"

#include "services/testing/recording_operator_services.h"
#include "tests/buffers/buffer_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace buffers;

using Bytes = std::vector<std::uint8_t>;

using testing_buffers::contents;
using testing_buffers::load;

TEST(BufferPages, CountFollowsTheLargestSizeAndNeverShrinks)
{
    TBuffer b(64 * 1024, 16);
    EXPECT_EQ(b.pageCount(), 5);
    struct Step { std::int32_t size; std::int32_t pages; };
    const Step steps[] = {{80 * 1024 - 1, 5}, {80 * 1024, 6}, {1024, 6}, {0, 6}};
    for (const auto& s : steps) {
        b.resize(s.size);
        EXPECT_EQ(b.size(), s.size);
        EXPECT_EQ(b.pageCount(), s.pages) << s.size;
    }
    for (std::int32_t i = 0; i < b.pageCount(); ++i)
        EXPECT_EQ(b.page(i).base(), static_cast<std::uint32_t>(i * 16 * 1024));
}

TEST(BufferPages, ResizeKeepsContentsAndNewPagesAreZero)
{
    TBuffer b(1024, 1);
    b.setByte(1000, 0x5A);
    b.resize(10 * 1024);
    EXPECT_EQ(b.getByte(1000), 0x5A);
    EXPECT_EQ(b.getByte(9000), 0);
    EXPECT_EQ(b.modified, 1u);
}

TEST(BufferTransfer, ClipsAtTheSizeAndReportsTheCount)
{
    struct Case { std::int32_t address, n, moved; bool modified; };
    const Case cases[] = {
        {16 * 1024 - 3, 10, 10, true}, // crosses a page end
        {64 * 1024 - 4, 10, 4, true},  // clipped at the end
        {64 * 1024, 1, 0, true},       // at the size: nothing, but modified
        {64 * 1024 + 1, 1, 0, false},  // past the size
        {-1, 4, 0, false},             // negative address
        {0, -4, 0, false},             // negative count
        {0x7FFFFFFF, 4, 0, false},     // huge address
    };
    for (const auto& c : cases) {
        TBuffer b(64 * 1024, 16);
        Bytes src(16);
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<std::uint8_t>(i + 1);
        const Bytes before = contents(b);
        EXPECT_EQ(b.write(src.data(), c.address, c.n), c.moved) << c.address;
        EXPECT_EQ(b.modified, c.modified ? 1u : 0u) << c.address;
        Bytes back(16, 0xEE);
        EXPECT_EQ(b.read(back.data(), c.address, c.n), c.moved) << c.address;
        EXPECT_TRUE(std::equal(src.begin(), src.begin() + c.moved, back.begin())) << c.address;
        Bytes expect = before;
        std::copy(src.begin(), src.begin() + c.moved, expect.begin() + std::max(c.address, 0) * (c.moved > 0));
        EXPECT_EQ(contents(b), expect) << c.address;
    }
}

TEST(BufferTransfer, ByteAccessOutsideTheBufferDoesNothing)
{
    TBuffer b(100, 1);
    for (std::int32_t a : {-1, 100, 101, 0x7FFFFFFF, -0x7FFFFFFF}) {
        b.setByte(a, 7);
        EXPECT_EQ(b.getByte(a), 0) << a;
    }
    EXPECT_EQ(b.modified, 0u);
    EXPECT_EQ(contents(b), Bytes(100, 0));
}

struct SearchCase {
    const char* what;
    Bytes data;
    std::int32_t pageKB;
    std::int32_t at;   // where the data goes
    Bytes pattern;
    std::int32_t forward, start;
    int found;
    std::int32_t position;
};

TEST(BufferSearch, FindsEveryOccurrenceInBothDirections)
{
    const Bytes aaab = {'A', 'A', 'A', 'B'};
    const SearchCase cases[] = {
        {"A A B forward", aaab, 1, 0, {'A', 'A', 'B'}, 1, 0, 1, 4},
        {"A A B backward", aaab, 1, 0, {'A', 'A', 'B'}, 0, 3, 1, 0},
        {"match at 0 backward", aaab, 1, 0, {'A'}, 0, 0, 1, -1},
        {"across a page end forward", {1, 2, 3, 4}, 1, 1022, {1, 2, 3, 4}, 1, 0, 1, 1026},
        {"across a page end backward", {1, 2, 3, 4}, 1, 1022, {1, 2, 3, 4}, 0, 2047, 1, 1021},
        {"backward stops at the start", aaab, 1, 0, {'A', 'A', 'B'}, 0, 2, 0, 0},
        {"forward from past the match", aaab, 1, 0, {'A', 'A', 'B'}, 1, 2, 0, 0},
        {"no match", aaab, 1, 0, {'C'}, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TBuffer b(2048, c.pageKB);
        b.write(c.data.data(), c.at, static_cast<std::int32_t>(c.data.size()));
        BufSearchT s;
        s.forward = c.forward;
        s.position = c.start;
        s.patternLength = static_cast<std::int32_t>(c.pattern.size());
        std::copy(c.pattern.begin(), c.pattern.end(), s.pattern);
        EXPECT_EQ(b.search(s, 0), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(s.position, c.position) << c.what;
        }
    }
}

TEST(BufferSearch, BadPatternLengthFindsNothing)
{
    TBuffer b(16, 1);
    for (std::int32_t len : {0, -1, 52, 17}) {
        BufSearchT s;
        s.patternLength = len;
        EXPECT_EQ(b.search(s, 0), 0) << len;
    }
}

// What a search answers, by testing every candidate address in order: found, and the position.
std::pair<int, std::int32_t> plainSearch(const Bytes& data, const BufSearchT& s)
{
    const auto size = static_cast<std::int64_t>(data.size());
    const std::int32_t len = s.patternLength;
    const auto matchAt = [&](std::int64_t m) { return std::equal(s.pattern, s.pattern + len, data.begin() + m); };
    if (s.forward) {
        for (std::int64_t m = std::max(s.position, 0); m + len <= size; ++m)
            if (matchAt(m))
                return {1, static_cast<std::int32_t>(m + len)};
    } else {
        for (std::int64_t last = std::min<std::int64_t>(s.position, size - 1); last - len + 1 >= 0; --last)
            if (matchAt(last - len + 1))
                return {1, static_cast<std::int32_t>(last - len)};
    }
    return {0, 0};
}

// Data and patterns over two letters repeat themselves everywhere, which is where a search
// that shifts by what matched can go wrong; every answer must be that of a plain scan.
TEST(BufferSearch, RepetitiveDataAndPatternsGiveThePlainScansAnswers)
{
    std::mt19937 rng(4242);
    const auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    for (int round = 0; round < 40; ++round) {
        const std::int32_t size = pick(1, 3000);
        Bytes data(static_cast<std::size_t>(size));
        const int runs = pick(1, 4); // long runs of one letter in some rounds
        for (auto& b : data)
            b = static_cast<std::uint8_t>('A' + (rng() % static_cast<unsigned>(runs * 2) == 0 ? 1 : 0));
        TBuffer b(size, 1);
        b.write(data.data(), 0, size);
        for (int query = 0; query < 30; ++query) {
            BufSearchT s;
            s.patternLength = pick(1, std::min(BufSearchT::kMaxPattern, size));
            for (int i = 0; i < s.patternLength; ++i)
                s.pattern[i] = static_cast<std::uint8_t>('A' + pick(0, runs == 1 ? 1 : 0));
            s.forward = pick(0, 1);
            s.position = pick(-1, size);
            const auto [found, pos] = plainSearch(data, s);
            ASSERT_EQ(b.search(s, 0), found) << round << " " << query;
            if (found) {
                ASSERT_EQ(s.position, pos) << round << " " << query;
            }
        }
    }
}

TEST(BufferCopy, OverlapsAndClipping)
{
    struct Case { const char* what; std::uint32_t start, end, dest; };
    const Case cases[] = {
        {"destination inside, after the start", 100, 2999, 1500},
        {"destination before the start", 1500, 4999, 100},
        {"range given backwards", 2999, 100, 1500},
        {"source past the end", 4000, 5999, 10},
        {"destination past the end", 10, 2000, 4500},
        {"destination far past the end", 10, 20, 0x7FFFFFF0},
        {"negative source", 0xFFFFFFF0, 20, 100},
        {"equal", 100, 200, 100},
    };
    for (const auto& c : cases) {
        TBuffer b(5000, 1);
        Bytes ref(5000);
        for (std::size_t i = 0; i < ref.size(); ++i)
            ref[i] = static_cast<std::uint8_t>(i * 7 + 3);
        load(b, ref);
        b.modified = 0;
        // The reference: through a separate buffer, clipped at both ends.
        std::int64_t s = static_cast<std::int32_t>(c.start), e = static_cast<std::int32_t>(c.end);
        if (s > e)
            std::swap(s, e);
        const std::int64_t d = static_cast<std::int32_t>(c.dest);
        std::int64_t count = std::min<std::int64_t>(e - s + 1, 5000 - std::max(s, d));
        const bool moves = d != s && s >= 0 && d >= 0 && count > 0;
        if (moves) {
            const Bytes src(ref.begin() + s, ref.begin() + s + count);
            std::copy(src.begin(), src.end(), ref.begin() + d);
        }
        BufRangeT r;
        r.start = c.start;
        r.end = c.end;
        r.destination = c.dest;
        b.copy(r, 0);
        EXPECT_EQ(contents(b), ref) << c.what;
        EXPECT_EQ(b.modified, moves ? 1u : 0u) << c.what;
        EXPECT_LE(static_cast<std::int32_t>(r.start), static_cast<std::int32_t>(r.end)) << c.what;
    }
}

TEST(BufferFillAndSwap, RangesOrderedAndClipped)
{
    TBuffer b(10, 1);
    BufRangeT r;
    r.start = 8;
    r.end = 3;
    r.fillValue = 0xAB;
    b.fill(r, 0);
    EXPECT_EQ(contents(b), (Bytes{0, 0, 0, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0}));
    EXPECT_EQ(r.start, 3u);
    EXPECT_EQ(r.end, 8u);

    r.start = 5;
    r.end = 0x7FFFFFFF; // clipped to the end
    r.fillValue = 1;
    b.fill(r, 0);
    EXPECT_EQ(contents(b), (Bytes{0, 0, 0, 0xAB, 0xAB, 1, 1, 1, 1, 1}));

    const Bytes seq = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case { std::uint32_t start, end; std::int16_t width; Bytes expect; };
    const Case swaps[] = {
        {0, 9, 2, {1, 0, 3, 2, 5, 4, 7, 6, 9, 8}},
        {0, 9, 4, {3, 2, 1, 0, 7, 6, 5, 4, 8, 9}}, // a last short group stays
        {0, 9, 1, seq},
        {0, 9, 0, seq},
        {6, 100, 3, {0, 1, 2, 3, 4, 5, 8, 7, 6, 9}},
    };
    for (const auto& c : swaps) {
        load(b, seq);
        BufRangeT s;
        s.start = c.start;
        s.end = c.end;
        s.groupWidth = c.width;
        b.swapBytes(s, 0);
        EXPECT_EQ(contents(b), c.expect) << c.width;
    }
}

TEST(BufferSums, RangeAndFuseSums)
{
    TBuffer b(9, 1);
    load(b, Bytes(9, 0x81)); // bit 0 set in every byte
    struct Case { std::int32_t startBit; std::uint16_t sum; };
    const Case cases[] = {{0, 0x0100}, {4, 0x010F}, {8, 0x0100}};
    for (const auto& c : cases) {
        EXPECT_EQ(b.fuseSum(c.startBit), c.sum) << c.startBit;
        EXPECT_EQ(b.lastSum(), c.sum);
    }
    EXPECT_EQ(b.sum(8, 0), 9u * 0x81);
    EXPECT_EQ(b.sum(-5, 100), 9u * 0x81);
    EXPECT_EQ(b.lastSum(), 9u * 0x81);
    TBuffer empty(0, 1);
    EXPECT_EQ(empty.fuseSum(0), 0);
}

TEST(BufferProgress, TitlesAndRangesOnlyWithTheFlag)
{
    ui::RecordingOperatorServices rec;
    TBuffer b(4096, 1);
    using K = ui::RecordedCall::Kind;
    BufRangeT r;
    r.start = 0;
    r.end = 2999;
    r.destination = 10;
    r.groupWidth = 2;
    struct Case { const char* title; std::uint32_t total, current, step; std::size_t steps; };
    const Case cases[] = {
        {"Buffer Copying...", 3000, 0, 1024, 3},
        {"Buffer Filling...", 3000, 0, 1024, 3},
        {"Buffer Word Swapping...", 3000, 0, 2, 1500},
        {"Buffer Searching...", 4096, 0, 1024, 4},
    };
    for (int flag : {0, 1}) {
        for (const auto& c : cases) {
            rec.clear();
            const std::string title = c.title;
            if (title == "Buffer Copying...")
                b.copy(r, flag);
            else if (title == "Buffer Filling...")
                b.fill(r, flag);
            else if (title == "Buffer Word Swapping...")
                b.swapBytes(r, flag);
            else {
                BufSearchT s;
                s.patternLength = 2;
                s.pattern[0] = 0x12;
                s.pattern[1] = 0x34;
                b.search(s, flag);
            }
            if (!flag) {
                EXPECT_TRUE(rec.calls().empty()) << c.title;
                continue;
            }
            ASSERT_GE(rec.calls().size(), 3u) << c.title;
            EXPECT_EQ(rec.calls().front().kind, K::OpenWork);
            EXPECT_EQ(rec.calls().front().text, c.title);
            EXPECT_EQ(rec.calls().front().a, 0u);
            const auto range = rec.callsOf(K::WorkRange);
            ASSERT_EQ(range.size(), 1u);
            EXPECT_EQ(range[0].a, c.total) << c.title;
            EXPECT_EQ(range[0].b, c.current) << c.title;
            EXPECT_EQ(range[0].c, c.step) << c.title;
            EXPECT_EQ(rec.callsOf(K::WorkStep).size(), c.steps) << c.title;
            EXPECT_EQ(rec.calls().back().kind, K::CloseWork);
        }
    }
}

// Random operations on a buffer of 1 KB pages against a plain vector.
TEST(BufferModel, RandomOperationsMatchAVector)
{
    std::mt19937 rng(12345);
    const std::int32_t size = 5000;
    TBuffer b(size, 1);
    Bytes ref(static_cast<std::size_t>(size), 0);
    auto pick = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
    for (int op = 0; op < 4000; ++op) {
        const std::int32_t a = pick(-20, size + 20);
        const std::int32_t e = pick(-20, size + 20);
        switch (pick(0, 5)) {
        case 0: { // write
            Bytes src(static_cast<std::size_t>(pick(0, 3000)));
            for (auto& x : src)
                x = static_cast<std::uint8_t>(rng());
            const std::int32_t n = static_cast<std::int32_t>(src.size());
            const std::int32_t moved = (a < 0 || a > size) ? 0 : std::min(n, size - a);
            ASSERT_EQ(b.write(src.data(), a, n), moved);
            std::copy(src.begin(), src.begin() + moved, ref.begin() + std::max(a, 0));
            break;
        }
        case 1: { // read
            Bytes dst(static_cast<std::size_t>(pick(0, 3000)));
            const std::int32_t n = static_cast<std::int32_t>(dst.size());
            const std::int32_t moved = (a < 0 || a >= size) ? 0 : std::min(n, size - a);
            ASSERT_EQ(b.read(dst.data(), a, n), moved);
            ASSERT_TRUE(std::equal(dst.begin(), dst.begin() + moved, ref.begin() + std::max(a, 0)));
            break;
        }
        case 2: { // copy
            BufRangeT r;
            r.start = static_cast<std::uint32_t>(a);
            r.end = static_cast<std::uint32_t>(e);
            const std::int32_t d = pick(-20, size + 20);
            r.destination = static_cast<std::uint32_t>(d);
            b.copy(r, 0);
            std::int64_t s = std::min(a, e), count = std::abs(static_cast<std::int64_t>(e) - a) + 1;
            count = std::min<std::int64_t>(count, size - std::max<std::int64_t>(s, d));
            if (d != s && s >= 0 && d >= 0 && count > 0) {
                const Bytes src(ref.begin() + s, ref.begin() + s + count);
                std::copy(src.begin(), src.end(), ref.begin() + d);
            }
            break;
        }
        case 3: { // fill
            BufRangeT r;
            r.start = static_cast<std::uint32_t>(a);
            r.end = static_cast<std::uint32_t>(e);
            r.fillValue = static_cast<std::uint8_t>(rng());
            b.fill(r, 0);
            const std::int32_t s = std::min(a, e), t = std::min(std::max(a, e), size - 1);
            for (std::int32_t i = s; s >= 0 && i <= t; ++i)
                ref[static_cast<std::size_t>(i)] = r.fillValue;
            break;
        }
        case 4: { // swap
            BufRangeT r;
            r.start = static_cast<std::uint32_t>(a);
            r.end = static_cast<std::uint32_t>(e);
            r.groupWidth = static_cast<std::int16_t>(pick(1, 5));
            b.swapBytes(r, 0);
            const std::int64_t s = std::min(a, e);
            const std::int64_t last = std::min<std::int64_t>(std::max(a, e), size - 1);
            for (std::int64_t g = s; s >= 0 && r.groupWidth > 1 && g + r.groupWidth - 1 <= last; g += r.groupWidth)
                std::reverse(ref.begin() + g, ref.begin() + g + r.groupWidth);
            break;
        }
        default: { // search for bytes taken from the reference
            BufSearchT s;
            const std::int32_t from = pick(0, size - 4);
            s.patternLength = pick(1, 3);
            std::copy(ref.begin() + from, ref.begin() + from + s.patternLength, s.pattern);
            s.forward = pick(0, 1);
            s.position = a;
            const auto [found, pos] = plainSearch(ref, s);
            ASSERT_EQ(b.search(s, 0), found) << op;
            if (found) {
                ASSERT_EQ(s.position, pos) << op;
            }
        }
        }
        ASSERT_EQ(contents(b), ref) << "after operation " << op;
    }
}

} // namespace
