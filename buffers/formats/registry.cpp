/*
 * Holds the format table and answers lookups by index, name or file content. Detection takes the
 * first character, picks the candidate with that lead, or else the kAnyOther entry, and runs its
 * test; when that fails the answer is binary and no second candidate is tried.
 */
#include "buffers/formats/registry.h"

#include "buffers/file_utils.h"
#include "buffers/fileio_options.h"
#include "buffers/formats/binary.h"
#include "buffers/formats/hp64000.h"
#include "buffers/formats/intel_hex.h"
#include "buffers/formats/mos_tech.h"
#include "buffers/formats/motorola_s.h"
#include "buffers/formats/straight_hex.h"
#include "buffers/formats/tek_hex.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace buffers {

namespace {

const BinaryFormat binary;
const Hp64000Format hp64000;
const IntelHexFormat intel;
const MosTechFormat mos;
const MotorolaSFormat motorola;
const TekHexFormat tek;
const StraightHexFormat straight;

const DataFormat kFormats[] = {
    {FIO_FMT_BINARY, "binary", {}, binary, binary},
    {FIO_FMT_HP64000ABS, "hp64000", {FormatDetect::kAnyOther, nullptr, isAbsFile}, hp64000, hp64000},
    {FIO_FMT_INTEL_HEX, "intel", {':', parseIntelRecord}, intel, intel},
    {FIO_FMT_MOS_TECH, "mos", {';', parseMosRecord}, mos, mos},
    {FIO_FMT_MOTOROLA_S, "motorola", {'S', parseSRecord}, motorola, motorola},
    {FIO_FMT_TEK_HEX, "tek", {'/', parseTekRecord}, tek, tek},
    {FIO_FMT_STRAIGHT_HEX, "straight", {}, straight, straight},
};

template <class Pred>
const DataFormat* findIf(Pred pred)
{
    // The first match wins, so an id, name or lead given twice would hide the later entry.
    const auto f = std::find_if(std::begin(kFormats), std::end(kFormats), pred);
    return f == std::end(kFormats) ? nullptr : f;
}

const DataFormat* leadingWith(int lead)
{
    return findIf([lead](const DataFormat& f) { return f.detect.lead == lead; });
}

// The candidate's test; the stream is just past the first character.
bool passes(const FormatDetect& detect, std::istream& in)
{
    if (detect.parse) {
        std::string text;
        // The lead is already taken, so the text begins where the parser expects it. One record
        // that parses is enough: a file starting with ;00 passes as MOS, because parseMosRecord
        // accepts a count of 0.
        readUntilMark(in, static_cast<char>(detect.lead), kRecordTextLimit, text);
        stripNonPrintable(text);
        RecordT r;
        detect.parse(r, text);
        return r.valid;
    }
    // Gives back the character detectFileFormat took, so the check starts at the beginning.
    in.seekg(0);
    return detect.check(in);
}

} // namespace

const DataFormat* findFormat(std::uint32_t id)
{
    return findIf([id](const DataFormat& f) { return f.id == id; });
}

const DataFormat* findFormat(std::string_view name)
{
    return findIf([name](const DataFormat& f) { return name == f.name; });
}

// The stream stays where the test stopped; RecordFormat::load rewinds before it reads.
std::uint32_t detectFileFormat(std::istream& in)
{
    const int first = in.rdbuf()->sbumpc();
    const DataFormat* candidate = leadingWith(first);
    if (!candidate)
        candidate = leadingWith(FormatDetect::kAnyOther);
    return candidate && passes(candidate->detect, in) ? candidate->id : FIO_FMT_BINARY;
}

} // namespace buffers
