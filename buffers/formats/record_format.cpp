#include "buffers/formats/record_format.h"

#include "buffers/buffer.h"
#include "buffers/fileio_options.h"
#include "buffers/formats/hp64000.h"
#include "buffers/formats/intel_hex.h"
#include "buffers/formats/mos_tech.h"
#include "buffers/formats/motorola_s.h"
#include "buffers/formats/straight_hex.h"
#include "buffers/formats/tek_hex.h"
#include "services/operator_services.h"

#include <algorithm>
#include <vector>

const RecordFormat* recordFormat(std::uint32_t format)
{
    static const Hp64000Format hp;
    static const IntelHexFormat intel;
    static const MosTechFormat mos;
    static const MotorolaSFormat motorola;
    static const TekHexFormat tek;
    static const StraightHexFormat straight;
    switch (format) {
    case FIO_FMT_HP64000ABS: return &hp;
    case FIO_FMT_INTEL_HEX: return &intel;
    case FIO_FMT_MOS_TECH: return &mos;
    case FIO_FMT_MOTOROLA_S: return &motorola;
    case FIO_FMT_TEK_HEX: return &tek;
    case FIO_FMT_STRAIGHT_HEX: return &straight;
    default: return nullptr;
    }
}

RecordParser recordParser(std::uint32_t format)
{
    switch (format) {
    case FIO_FMT_INTEL_HEX: return parseIntelRecord;
    case FIO_FMT_MOS_TECH: return parseMosRecord;
    case FIO_FMT_MOTOROLA_S: return parseSRecord;
    case FIO_FMT_TEK_HEX: return parseTekRecord;
    default: return nullptr;
    }
}

bool forEachRecord(std::ostream& out, const TBuffer& buffer, std::uint32_t address, std::uint32_t count,
                   std::uint32_t size, std::uint64_t boundary, const RecordSink& sink)
{
    std::vector<std::uint8_t> data(size);
    std::uint64_t a = address;
    const std::uint64_t end = static_cast<std::uint64_t>(address) + count;
    while (a < end && out) {
        std::uint64_t n = std::min<std::uint64_t>(size, end - a);
        if (boundary)
            n = std::min<std::uint64_t>(n, (a / boundary + 1) * boundary - a);
        buffer.read(data.data(), static_cast<std::int32_t>(a), static_cast<std::int32_t>(n));
        if (!sink(static_cast<std::uint32_t>(a), data.data(), static_cast<std::uint32_t>(n)))
            break;
        workStep();
        a += n;
    }
    return static_cast<bool>(out);
}
