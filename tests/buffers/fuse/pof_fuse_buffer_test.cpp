// The serial runs of the row-programmed POF family's fuse buffer: a run's number across the run
// rows and back, upward and downward, all ones, at the buffer's edges and over more than 32
// rows.
#include "tests/buffers/fuse/fuse_fixture.h"

#include "buffers/fusebuf/pof_fuse_map_buffer.h"
#include "tests/buffers/buffer_bytes.h"

namespace {

using namespace fusetest;
using buffers::TBuffer;
using buffers::TFuseBuf;
using buffers::TPOFFuseMapBuffer;
using Bytes = std::vector<std::uint8_t>;

// A map of the text compiled against words of rows rows (P max rows - 1) and the bits the
// text names: runs reach rows that no fuse names.
std::unique_ptr<buffers::TFuseCode> withRows(const std::string& text, std::uint16_t rows)
{
    auto measured = mapOf(text);
    buffers::FuseLayoutWords w = measured->words();
    w.pMax = static_cast<std::uint16_t>(rows - 1);
    return compiled(measured->tokens(), w);
}

// A map of one run: count fuses of code at row, column 0, bit 0; then, when tail, one fuse of
// code 1 at (0, 1, 0).
std::string runMap(int code, int row, int count, bool tail = false)
{
    const std::string n = std::to_string(count + (tail ? 1 : 0));
    const std::string c = std::to_string(count);
    return "@T #" + std::to_string(code) + " >" + c + (tail ? " #1 >1" : "") + " @P #" + std::to_string(row) + " >" +
           c + (tail ? " #0 >1" : "") + " @I #0 >" + c + (tail ? " #1 >1" : "") + " @O #0 >" + n + " @R #" + n +
           " >1";
}

struct Fixture {
    Fixture(const std::string& text, std::uint16_t rows, std::uint16_t runLength, const Bytes& states)
        : code(withRows(text, rows)), fuses(static_cast<std::int32_t>(states.size()), 4),
          buffer("dvfuse.swp", code.get(), fuses)
    {
        testing_buffers::load(fuses, states);
        buffer.setRunLength(runLength);
        buffer.prepareProgramBuffer();
    }
    TFuseBuf record(std::uint32_t row, std::uint32_t column = 0) const { return recordAt(buffer, row, column); }
    // Bit 0 of column 0 in every row, 9 for a row no fuse was stored in.
    Bytes rowBits() const
    {
        Bytes bits;
        for (std::uint32_t row = 0; row < buffer.rows(); ++row) {
            const TFuseBuf r = record(row);
            bits.push_back(r.used() ? static_cast<std::uint8_t>(r.getBit(0)) : 9);
        }
        return bits;
    }
    Bytes converted()
    {
        testing_buffers::load(fuses, Bytes(static_cast<std::size_t>(fuses.size()), 7));
        buffer.convertFuseData();
        return testing_buffers::contents(fuses);
    }

    std::unique_ptr<buffers::TFuseCode> code;
    TBuffer fuses;
    TPOFFuseMapBuffer buffer;
};

TEST(PofFuseMapBuffer, ARunUpwardProgramsTheRowOfItsNumber)
{
    Fixture f(runMap(0x0C, 0, 3), 8, 8, {0, 1, 1});
    EXPECT_EQ(f.rowBits(), (Bytes{1, 1, 1, 0, 1, 1, 1, 1}));
    for (std::uint32_t row = 0; row < 8; ++row)
        EXPECT_EQ(f.record(row).code(), TPOFFuseMapBuffer::kRunRecordCode);
    EXPECT_EQ(f.converted(), (Bytes{0, 1, 1}));
}

TEST(PofFuseMapBuffer, ARunDownwardFromRow7)
{
    Fixture f(runMap(0x0D, 7, 3), 8, 8, {0, 1, 0});
    EXPECT_EQ(f.rowBits(), (Bytes{1, 1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(f.record(0).code(), 0x0C);
    EXPECT_EQ(f.converted(), (Bytes{0, 1, 0}));
}

TEST(PofFuseMapBuffer, AllOnesOfCode0FProgramEveryRow)
{
    Fixture f(runMap(0x0F, 0, 3), 8, 8, {1, 1, 1});
    EXPECT_EQ(f.rowBits(), Bytes(8, 1));
    EXPECT_EQ(f.converted(), (Bytes{1, 1, 1}));
    Fixture down(runMap(0x10, 7, 3), 8, 8, {1, 1, 1});
    EXPECT_EQ(down.rowBits(), Bytes(8, 1));
    // Code 0x0C takes all ones as the number 7.
    Fixture seven(runMap(0x0C, 0, 3), 8, 8, {1, 1, 1});
    EXPECT_EQ(seven.rowBits(), (Bytes{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(seven.converted(), (Bytes{1, 1, 1}));
}

TEST(PofFuseMapBuffer, RunsTouchOnlyRowsInsideTheBuffer)
{
    Fixture down(runMap(0x0D, 2, 3), 8, 8, {1, 1, 0});
    EXPECT_EQ(down.rowBits(), (Bytes{1, 1, 1, 9, 9, 9, 9, 9}));
    EXPECT_EQ(down.converted(), (Bytes{1, 1, 1})); // no row of the run reads 0
    Fixture up(runMap(0x0C, 5, 3), 8, 8, {0, 0, 1});
    EXPECT_EQ(up.rowBits(), (Bytes{9, 9, 9, 9, 9, 1, 0, 1}));
    EXPECT_EQ(up.converted(), (Bytes{0, 0, 1}));
}

TEST(PofFuseMapBuffer, ARunOverFortyRows)
{
    Fixture f(runMap(0x0C, 0, 6), 40, 40, {1, 0, 0, 0, 1, 1}); // 35
    Bytes expected(40, 1);
    expected[35] = 0;
    EXPECT_EQ(f.rowBits(), expected);
    EXPECT_EQ(f.converted(), (Bytes{1, 0, 0, 0, 1, 1}));
}

TEST(PofFuseMapBuffer, ARunEndsAtAnotherColumnAndOtherFusesStoreAsUsual)
{
    Fixture f(runMap(0x0C, 0, 2, true), 4, 4, {1, 0, 1});
    EXPECT_EQ(f.rowBits(), (Bytes{1, 1, 0, 1}));
    const TFuseBuf plain = f.record(0, 1);
    EXPECT_EQ(plain.code(), 1);
    EXPECT_EQ(plain.getBit(0), 1);
    EXPECT_EQ(f.record(1, 1).used(), 0);
    EXPECT_EQ(f.converted(), (Bytes{1, 0, 1}));
}

} // namespace
