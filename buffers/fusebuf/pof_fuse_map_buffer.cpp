#include "buffers/fusebuf/pof_fuse_map_buffer.h"

#include "buffers/fusebuf/record_cursor.h"

#include <algorithm>
#include <optional>

namespace buffers {

namespace {

bool isRunCode(std::uint16_t code) { return code == TPOFFuseMapBuffer::kRunRecordCode || code == 0x0D || code == 0x0F || code == 0x10; }
bool runsDown(std::uint16_t code) { return code == 0x0D || code == 0x10; }

// Past every row position: a run's number stops growing here.
constexpr std::uint32_t kValueCap = 0x10000;

struct Run {
    FuseSite first;
    std::uint32_t firstIndex = 0;
    std::uint32_t length = 0; // fuses
    std::uint32_t value = 0;  // the states, capped
    bool allOnes = true;

    bool takes(const FuseSite& s) const { return s.column == first.column && s.code == first.code; }
    void add(std::uint8_t state)
    {
        ++length;
        value = std::min(kValueCap, value * 2 + state);
        allOnes = allOnes && state != 0;
    }
    // The row k rows along the run from its first, when the buffer has it.
    std::optional<std::uint32_t> row(std::uint32_t k, std::uint32_t rows) const
    {
        const std::int64_t r = runsDown(first.code) ? std::int64_t{first.row} - k : std::int64_t{first.row} + k;
        if (r < 0 || r >= rows)
            return std::nullopt;
        return static_cast<std::uint32_t>(r);
    }
};

// Runs f(run) for each run of the walk and g(index, site) for every other fuse; feed(index,
// site, state) takes the fuses in order, finish() ends the last run.
template <class OnRun, class OnFuse>
class RunSplitter {
public:
    RunSplitter(OnRun onRun, OnFuse onFuse) : onRun_(onRun), onFuse_(onFuse) {}

    void feed(std::uint32_t i, const FuseSite& s, std::uint8_t state)
    {
        if (open_ && run_.takes(s)) {
            run_.add(state);
            return;
        }
        finish();
        if (!isRunCode(s.code)) {
            onFuse_(i, s);
            return;
        }
        run_ = Run{s, i};
        run_.add(state);
        open_ = true;
    }
    void finish()
    {
        if (open_)
            onRun_(run_);
        open_ = false;
    }

private:
    OnRun onRun_;
    OnFuse onFuse_;
    Run run_;
    bool open_ = false;
};

} // namespace

void TPOFFuseMapBuffer::prepareProgramBuffer()
{
    clear();
    if (!fuseCode())
        return;
    const auto states = fuseStates();
    RecordCursor records(*this, true);
    RunSplitter split(
        [&](const Run& run) {
            const bool allRows = run.allOnes && (run.first.code == 0x0F || run.first.code == 0x10);
            for (std::uint32_t k = 0; k < runLength_; ++k)
                if (const auto row = run.row(k, rows()))
                    if (TFuseBuf* r = records.at(*row, run.first.column))
                        r->setBit(kRunRecordCode, run.first.bit, allRows || k != run.value);
        },
        [&](std::uint32_t i, const FuseSite& s) {
            if (TFuseBuf* r = records.at(s.row, s.column))
                r->setBit(static_cast<std::uint8_t>(s.code), s.bit, states[i]);
        });
    walk(kPrepareTitle, [&](std::uint32_t i, const FuseSite& s) { split.feed(i, s, states[i]); });
    split.finish();
}

void TPOFFuseMapBuffer::convertFuseData()
{
    if (!fuseCode())
        return;
    std::vector<std::uint8_t> states(fuseCode()->words().fuseCount);
    RecordCursor records(*this, false);
    RunSplitter split(
        [&](const Run& run) {
            std::uint32_t k = kNoZeroRow;
            for (std::uint32_t j = 0; j < runLength_ && k == kNoZeroRow; ++j)
                if (const auto row = run.row(j, rows()))
                    if (const TFuseBuf* r = records.at(*row, run.first.column); r && r->getBit(run.first.bit) == 0)
                        k = j;
            for (std::uint32_t j = 0; j < run.length; ++j) {
                const std::uint32_t shift = run.length - 1 - j;
                states[run.firstIndex + j] = static_cast<std::uint8_t>(shift < 32 ? (k >> shift) & 1 : 0);
            }
        },
        [&](std::uint32_t i, const FuseSite& s) {
            if (const TFuseBuf* r = records.at(s.row, s.column))
                states[i] = static_cast<std::uint8_t>(r->getBit(s.bit));
        });
    walk(kConvertTitle, [&](std::uint32_t i, const FuseSite& s) { split.feed(i, s, 0); });
    split.finish();
    storeStates(states);
}

} // namespace buffers
