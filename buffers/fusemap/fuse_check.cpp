#include "buffers/fusebuf/fuse_record.h"
#include "buffers/fusemap/fuse_maps.h"

#include <algorithm>

namespace buffers {

namespace {

constexpr std::int64_t kCodeMax = 255;
constexpr std::uint16_t kBitMax = 255; // 32 data bytes: a kernel buffer

std::string letter(std::size_t map) { return std::string(1, kFuseMapLetters[map]); }

bool fail(FuseRefusal& refusal, std::string rule)
{
    refusal = {std::nullopt, std::move(rule)};
    return false;
}

bool checkWords(const FuseLayoutWords& w, FuseRefusal& refusal)
{
    if (w.fuseCount == 0)
        return fail(refusal, "a map of no fuses");
    if (w.fuseCount > kMaxFuseCount)
        return fail(refusal, "fuse count " + std::to_string(w.fuseCount) + " over " + std::to_string(kMaxFuseCount));
    if (w.oMax > kBitMax)
        return fail(refusal, "O max " + std::to_string(w.oMax) + " over " + std::to_string(kBitMax));
    const std::uint64_t bytes = fuseProgramBytes(w.pMax + 1u, w.iMax + 1u, w.oMax + 1u);
    if (bytes > kMaxFuseProgramBytes)
        return fail(refusal, "a program buffer of " + std::to_string(bytes) + " bytes, over " +
                                 std::to_string(kMaxFuseProgramBytes));
    return true;
}

bool checkCounts(const FuseMaps& maps, const FuseLayoutWords& w, FuseRefusal& refusal)
{
    const std::string count = ", fuse count " + std::to_string(w.fuseCount);
    for (std::size_t m = 0; m < maps.values.size(); ++m) {
        const std::uint64_t n = maps.values[m].valueCount();
        if (n != w.fuseCount)
            return fail(refusal, letter(m) + " map gives " + std::to_string(n) + " fuses" + count);
    }
    const std::uint64_t covered = maps.lines.fuseCount();
    if (covered != w.fuseCount)
        return fail(refusal, "R lines cover " + std::to_string(covered) + " fuses" + count);
    const std::uint64_t lines = maps.lines.lineCount();
    if (lines != w.lineCount)
        return fail(refusal, "R map gives " + std::to_string(lines) + " lines, R line count " +
                                 std::to_string(w.lineCount));
    const std::uint16_t longest = maps.lines.longestLine();
    if (longest != w.longestLine)
        return fail(refusal, "R lines of up to " + std::to_string(longest) + " fuses, R max line length " +
                                 std::to_string(w.longestLine));
    return true;
}

// The highest value each value map may give.
std::array<std::int64_t, 4> maxima(const FuseLayoutWords& w) { return {kCodeMax, w.pMax, w.iMax, w.oMax}; }

} // namespace

bool checkFuseMaps(const FuseMaps& maps, const FuseLayoutWords& words, FuseRefusal& refusal)
{
    if (!checkWords(words, refusal) || !checkCounts(maps, words, refusal))
        return false;
    // The counts are bounded now, and with them the walk over the ranges' values.
    const auto highest = maxima(words);
    for (std::size_t m = 0; m < maps.values.size(); ++m) {
        const ValueSpan s = maps.values[m].span();
        const std::string max = m == 0 ? std::to_string(kCodeMax) : letter(m) + " max " + std::to_string(highest[m]);
        if (s.lowest < 0)
            return fail(refusal, letter(m) + " value " + std::to_string(s.lowest) + " below 0");
        if (s.highest > highest[m])
            return fail(refusal, letter(m) + " value " + std::to_string(s.highest) + " over " + max);
    }
    return true;
}

FuseLayoutWords measureFuseMaps(const FuseMaps& maps)
{
    const auto clip = [](std::uint64_t v, std::uint64_t max) { return std::min(v, max); };
    FuseLayoutWords w;
    const std::uint64_t fuses = maps.values[0].valueCount();
    w.fuseCount = static_cast<std::uint32_t>(clip(fuses, kMaxFuseCount + 1u));
    w.lineCount = static_cast<std::uint16_t>(clip(maps.lines.lineCount(), 0xFFFF));
    w.longestLine = maps.lines.longestLine();
    // The ranges are walked only when the counts bound the walk.
    const bool bounded = fuses <= kMaxFuseCount && std::all_of(maps.values.begin(), maps.values.end(), [&](const auto& v) {
                             return v.valueCount() == fuses;
                         });
    if (!bounded)
        return w;
    std::uint16_t* words[] = {nullptr, &w.pMax, &w.iMax, &w.oMax};
    for (std::size_t m = 1; m < maps.values.size(); ++m)
        *words[m] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(maps.values[m].span().highest, 0, 0xFFFF));
    return w;
}

} // namespace buffers
