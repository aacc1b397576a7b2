// Fuse buffers over fuse maps: records sized from the bits, the fuse array into records and
// back, the selection of a fuse code, and the progress of a large map.
#include "tests/buffers/fuse/fuse_fixture.h"

#include "buffers/fusebuf/fuse_map_buffer.h"
#include "services/testing/recording_operator_services.h"
#include "tests/buffers/buffer_bytes.h"

#include <map>
#include <random>
#include <set>

namespace {

using namespace fusetest;
using buffers::TBuffer;
using buffers::TFuseBuf;
using buffers::TFuseMapBuffer;
using Bytes = std::vector<std::uint8_t>;

TBuffer arrayOf(const Bytes& states)
{
    TBuffer fuses(static_cast<std::int32_t>(states.size()), 4);
    testing_buffers::load(fuses, states);
    return fuses;
}

using testing_buffers::contents;

TEST(FuseBuffer, RecordsAreSizedFromTheBits)
{
    EXPECT_EQ(buffers::fuseRecordBytes(10), 2u);
    EXPECT_EQ(buffers::fuseRecordSize(2), 6u);
    TBuffer fuses(8, 4);
    TFuseMapBuffer b("dvfuse.swp", nullptr, fuses);
    EXPECT_EQ(b.rows(), 10u); // no code: as constructed
    b.resize(2, 3, 10);
    EXPECT_EQ(b.n(), 2u);
    EXPECT_EQ(b.recordSize(), 6u);
    EXPECT_EQ(b.programBuffer().size(), 1024);
    EXPECT_EQ(b.recordOffset(1, 2), 30);
    EXPECT_EQ(b.recordOffset(2, 0), std::nullopt);
    EXPECT_EQ(b.recordOffset(0, 3), std::nullopt);
    EXPECT_EQ(b.name(), "dvfuse.swp");
}

TEST(FuseBuffer, TheExamplePreparesItsRecordsAndConvertsBack)
{
    auto code = compiled(kExampleTokens, kExampleWords);
    TBuffer fuses = arrayOf(kExampleStates);
    TFuseMapBuffer b("dvfuse.swp", code.get(), fuses);
    b.prepareProgramBuffer();
    struct Expected {
        std::uint32_t row, column;
        std::uint8_t mask, data;
    };
    for (const Expected& e : {Expected{0, 0, 3, 1}, Expected{0, 1, 3, 2}, Expected{1, 0, 3, 3}, Expected{1, 1, 3, 0}}) {
        const TFuseBuf r = recordAt(b, e.row, e.column);
        EXPECT_EQ(r.code(), 1);
        EXPECT_EQ(r.used(), 1);
        EXPECT_EQ(r.maskBytes()[0], e.mask) << e.row << "," << e.column;
        EXPECT_EQ(r.dataBytes()[0], e.data) << e.row << "," << e.column;
    }
    TBuffer out(8, 4);
    TFuseMapBuffer back("dvfuse.swp", code.get(), out);
    back.programBuffer().write(contents(b.programBuffer()).data(), 0, b.programBuffer().size());
    back.convertFuseData();
    EXPECT_EQ(contents(out), kExampleStates);
}

TEST(FuseBuffer, AFuseByteStoresItsBitZero)
{
    auto code = compiled(kExampleTokens, kExampleWords);
    TBuffer fuses = arrayOf({2, 3, 0xFE, 0xFF, 0, 0, 0, 0});
    TFuseMapBuffer b("dvfuse.swp", code.get(), fuses);
    b.prepareProgramBuffer();
    EXPECT_EQ(recordAt(b, 0, 0).dataBytes()[0], 0x02);
    EXPECT_EQ(recordAt(b, 0, 1).dataBytes()[0], 0x02);
    b.convertFuseData();
    EXPECT_EQ(contents(fuses), (Bytes{0, 1, 0, 1, 0, 0, 0, 0}));
}

TEST(FuseBuffer, AnArrayShorterOrLongerThanTheMap)
{
    auto code = compiled(kExampleTokens, kExampleWords);
    TBuffer shortFuses = arrayOf({1, 1, 1});
    TFuseMapBuffer b("dvfuse.swp", code.get(), shortFuses);
    b.prepareProgramBuffer();
    EXPECT_EQ(recordAt(b, 0, 0).dataBytes()[0], 3);
    EXPECT_EQ(recordAt(b, 0, 1).dataBytes()[0], 1);
    EXPECT_EQ(recordAt(b, 1, 1).dataBytes()[0], 0);
    TFuseBuf all(b.n());
    all.setBit(1, 0, 1);
    all.setBit(1, 1, 1);
    b.programBuffer().write(all.bytes(), *b.recordOffset(0, 1), static_cast<std::int32_t>(all.size()));
    b.convertFuseData();
    EXPECT_EQ(contents(shortFuses), (Bytes{1, 1, 1}));

    TBuffer longFuses = arrayOf(Bytes(10, 9));
    TFuseMapBuffer c("dvfuse.swp", code.get(), longFuses);
    c.convertFuseData();
    EXPECT_EQ(contents(longFuses), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 9, 9}));
}

// A map of N = rows x columns x bits fuses that names every (row, column, bit) once: each axis
// runs up or down, the fastest by a range with a hold or by groups, the middle by step and hold
// or a group of one unit per value, the slowest by a step; codes and lines in random pieces.
struct RandomMap {
    std::string text;
    std::uint32_t fuses = 0;
};

RandomMap randomMap(std::mt19937& rng)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int size[3] = {pick(1, 8), pick(1, 4), pick(1, 24)}; // rows, columns, bits
    int order[3] = {0, 1, 2};
    std::shuffle(order, order + 3, rng);
    const int nx = size[order[0]], ny = size[order[1]], nz = size[order[2]];
    const int n = nx * ny * nz;
    const auto start = [&](int count, bool down) { return "#" + std::to_string(down ? count - 1 : 0) + (down ? " -" : " +"); };
    std::string axis[3];
    {
        const bool down = pick(0, 1);
        const std::string s = start(nx, down);
        const int form = pick(0, 2);
        if (form == 0)
            axis[order[0]] = s + "1 ^" + std::to_string(nx) + " >" + std::to_string(n);
        else if (form == 1)
            axis[order[0]] = ": " + s + "1 >" + std::to_string(nx) + " !" + std::to_string(ny * nz);
        else
            axis[order[0]] = ": : " + s + "1 >" + std::to_string(nx) + " !" + std::to_string(ny) + " !" + std::to_string(nz);
    }
    {
        const bool down = pick(0, 1);
        if (pick(0, 1) == 0) {
            axis[order[1]] = start(ny, down) + std::to_string(nx) + " ^" + std::to_string(nx * ny) + " >" + std::to_string(n);
        } else {
            std::string units;
            for (int v = 0; v < ny; ++v)
                units += "#" + std::to_string(down ? ny - 1 - v : v) + " >" + std::to_string(nx) + " ";
            axis[order[1]] = ": " + units + "!" + std::to_string(nz);
        }
    }
    axis[order[2]] = start(nz, pick(0, 1)) + std::to_string(nx * ny) + " >" + std::to_string(n);
    std::string codes, lines;
    for (int done = 0; done < n;) {
        const int piece = std::min(n - done, pick(1, 40));
        codes += "#" + std::to_string(pick(0, 255)) + " >" + std::to_string(piece) + " ";
        done += piece;
    }
    for (int done = 0; done < n;) {
        const int piece = std::min(n - done, pick(1, 70));
        lines += "#" + std::to_string(piece) + " >1 ";
        done += piece;
    }
    return {"@T " + codes + "@P " + axis[0] + " @I " + axis[1] + " @O " + axis[2] + " @R " + lines,
            static_cast<std::uint32_t>(n)};
}

TEST(FuseBuffer, RandomInjectiveMapsGiveTheirStatesBack)
{
    std::mt19937 rng(21);
    for (int round = 0; round < 300; ++round) {
        const RandomMap m = randomMap(rng);
        SCOPED_TRACE(m.text);
        auto code = mapOf(m.text);
        ASSERT_TRUE(code->compiled());
        ASSERT_EQ(code->words().fuseCount, m.fuses);
        // Each record's bits as the map names them, and no place named twice.
        std::map<std::pair<std::uint16_t, std::uint16_t>, std::set<std::uint16_t>> named;
        std::size_t places = 0;
        for (const Site& s : walk(*code)) {
            named[{s[1], s[2]}].insert(s[3]);
            ++places;
        }
        std::size_t distinct = 0;
        for (const auto& [at, bits] : named)
            distinct += bits.size();
        ASSERT_EQ(distinct, places);

        Bytes states(m.fuses);
        for (auto& s : states)
            s = static_cast<std::uint8_t>(rng() & 1);
        TBuffer fuses = arrayOf(states);
        TFuseMapBuffer b("dvfuse.swp", code.get(), fuses);
        b.prepareProgramBuffer();
        buffers::BufRangeT all{0, m.fuses - 1};
        fuses.fill(all, 0);
        b.convertFuseData();
        EXPECT_EQ(contents(fuses), states);
        for (const auto& [at, bits] : named) {
            const TFuseBuf r = recordAt(b, at.first, at.second);
            Bytes mask(b.n());
            for (const std::uint16_t bit : bits)
                mask[bit / 8] |= static_cast<std::uint8_t>(1 << (bit % 8));
            EXPECT_EQ(Bytes(r.maskBytes(), r.maskBytes() + b.n()), mask);
            EXPECT_EQ(r.used(), 1);
        }
    }
}

TEST(FuseBuffer, SelectingAFuseCodeResizesToItsLayout)
{
    auto example = compiled(kExampleTokens, kExampleWords);
    auto tall = compiled(kTallTokens, kTallWords);
    TBuffer fuses = arrayOf(kExampleStates);
    buffers::TFuseCode* codes[] = {example.get(), tall.get()};
    TFuseMapBuffer b("dvfuse.swp", codes, fuses);
    EXPECT_EQ(b.fuseCode(), example.get());
    EXPECT_EQ(b.codeCount(), 2);
    EXPECT_EQ((std::array{b.rows(), b.columns(), b.bits()}), (std::array{2u, 2u, 2u}));
    EXPECT_TRUE(b.selectFuseCode(1));
    EXPECT_EQ(b.fuseCode(), tall.get());
    EXPECT_EQ((std::array{b.rows(), b.columns(), b.bits()}), (std::array{4u, 1u, 2u}));
    for (const int index : {2, -1}) {
        EXPECT_FALSE(b.selectFuseCode(index));
        EXPECT_EQ(b.fuseCode(), tall.get());
        EXPECT_EQ(b.rows(), 4u);
    }
    buffers::TFuseCode notCompiled(kExampleTokens, kExampleWords);
    buffers::TFuseCode* gaps[] = {tall.get(), nullptr, &notCompiled};
    TFuseMapBuffer g("dvfuse.swp", gaps, fuses);
    for (const int index : {1, 2}) {
        EXPECT_FALSE(g.selectFuseCode(index));
        EXPECT_EQ(g.fuseCode(), tall.get());
        EXPECT_EQ(g.rows(), 4u);
    }
}

// 1000 rows of 100 fuses, or 257 rows of 255 (65535 fuses).
std::string bigMap(bool large)
{
    if (!large)
        return "@T #1 >65535 @P #0 +255 >65535 @I #0 >65535 @O #0 +1 ^255 >65535 @R #255 >257";
    return "@T #1 >50000 #1 >50000 @P #0 +100 >50000 #500 +100 >50000 @I #0 >50000 #0 >50000 "
           "@O #0 +1 ^100 >50000 #0 +1 ^100 >50000 @R #100 >1000";
}

TEST(FuseBuffer, ALargeMapShowsItsProgress)
{
    using Kind = ui::RecordedCall::Kind;
    auto code = mapOf(bigMap(true));
    TBuffer fuses(100000, 4);
    ui::RecordingOperatorServices services;
    TFuseMapBuffer b("dvfuse.swp", code.get(), fuses);
    EXPECT_TRUE(b.large());
    for (const char* title : {TFuseMapBuffer::kPrepareTitle, TFuseMapBuffer::kConvertTitle}) {
        services.clear();
        if (title == TFuseMapBuffer::kPrepareTitle)
            b.prepareProgramBuffer();
        else
            b.convertFuseData();
        const auto& calls = services.calls();
        ASSERT_EQ(calls.size(), 53u);
        EXPECT_EQ(calls[0].kind, Kind::OpenWork);
        EXPECT_EQ(calls[0].text, title);
        EXPECT_EQ(calls[0].a, 0u); // without Cancel
        EXPECT_EQ(calls[1].kind, Kind::WorkRange);
        EXPECT_EQ((std::array{calls[1].a, calls[1].b, calls[1].c}), (std::array{100000u, 0u, 2000u}));
        EXPECT_EQ(services.callsOf(Kind::WorkStep).size(), 50u);
        EXPECT_EQ(calls.back().kind, Kind::CloseWork);
    }
}

TEST(FuseBuffer, A65535FuseMapShowsNoDialog)
{
    auto code = mapOf(bigMap(false));
    TBuffer fuses(65535, 4);
    ui::RecordingOperatorServices services;
    TFuseMapBuffer b("dvfuse.swp", code.get(), fuses);
    EXPECT_FALSE(b.large());
    b.prepareProgramBuffer();
    b.convertFuseData();
    EXPECT_TRUE(services.calls().empty());
}

} // namespace
