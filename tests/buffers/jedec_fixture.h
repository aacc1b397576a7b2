#pragma once
// A logic device for the JEDEC tests: a fuse map with its fuse array and fuse buffer, an
// optional E-field of its own map, a vector list and the check-value word; its whole state as
// one comparable value; and JEDEC texts with a design header.
#include "buffers/buffer.h"
#include "buffers/fileio.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/fusemap/line_fuse_map.h"
#include "buffers/vectors.h"
#include "tests/buffers/buffer_bytes.h"
#include "tests/buffers/random_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_jedec {

using Bytes = std::vector<std::uint8_t>;

using testing_buffers::contents;

// Everything a JEDEC read may change.
struct DeviceState {
    Bytes fuses, eFuses, program, eProgram;
    std::int16_t width = 0;
    std::vector<std::string> vectors;
    std::uint32_t checkValues = 0;
    friend bool operator==(const DeviceState&, const DeviceState&) = default;
};

class JedecDevice {
public:
    // The map (compiled) and a fuse array of its fuse count unless given; an E-field of eFuses
    // fuses in one line when eFuses is not 0.
    explicit JedecDevice(std::unique_ptr<buffers::TFuseCode> map, std::uint32_t eFuses = 0,
                         std::optional<std::uint32_t> arrayFuses = std::nullopt)
        : code(std::move(map)), fuses(static_cast<std::int32_t>(arrayFuses.value_or(code->words().fuseCount)), 4),
          fuseBuffer("dvfuse.swp", code.get(), fuses)
    {
        if (eFuses) {
            eCode = buffers::lineFuseMap(eFuses, static_cast<std::uint16_t>(eFuses));
            eArray.emplace(static_cast<std::int32_t>(eFuses), 4);
            eBuffer.emplace("efuse.swp", eCode.get(), *eArray);
        }
    }

    buffers::FileIO io()
    {
        return buffers::FileIO(&options, &vectors, &fuseBuffer, eBuffer ? &*eBuffer : nullptr, &checkValues, blankIsFF);
    }
    int read(const std::string& text)
    {
        std::istringstream in(text);
        return io().readJedec(in);
    }
    std::string write()
    {
        std::ostringstream out;
        EXPECT_EQ(io().writeJedec(out), 1);
        return out.str();
    }

    void setFuses(const Bytes& states)
    {
        testing_buffers::load(fuses, states);
        fuseBuffer.prepareProgramBuffer();
    }
    void setEFuses(const Bytes& states)
    {
        testing_buffers::load(*eArray, states);
        eBuffer->prepareProgramBuffer();
    }
    void addVectors(std::uint32_t n, char pin)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            vectors.append(std::string(static_cast<std::size_t>(vectors.width()), static_cast<char>(pin + i % 10)));
    }

    DeviceState state() const
    {
        DeviceState s{contents(fuses), {}, contents(fuseBuffer.programBuffer()), {}, vectors.width(), {}, checkValues};
        if (eArray) {
            s.eFuses = contents(*eArray);
            s.eProgram = contents(eBuffer->programBuffer());
        }
        for (std::uint32_t i = 0; i < vectors.count(); ++i)
            s.vectors.push_back(vectors.get(i));
        return s;
    }

    std::unique_ptr<buffers::TFuseCode> code;
    buffers::TBuffer fuses;
    buffers::TFuseMapBuffer fuseBuffer;
    std::unique_ptr<buffers::TFuseCode> eCode;
    std::optional<buffers::TBuffer> eArray;
    std::optional<buffers::TFuseMapBuffer> eBuffer;
    buffers::TBuffer store{0, 4};
    buffers::TVectors vectors{20, &store};
    std::uint32_t checkValues = 0;
    std::uint32_t blankIsFF = 1;
    buffers::FileIOOptionsT options;
};

// A JEDEC text of these fields after STX and a design header, with ETX and a transmission
// checksum that is not compared.
inline std::string jedecText(const std::string& fields) { return "\x02" "design*\r\n" + fields + "\x03" "0000"; }

// n fuses of a fixed pseudo-random pattern.
inline Bytes randomFuses(std::size_t n, unsigned seed)
{
    const std::string bytes = testing_buffers::randomBytes(n, seed);
    Bytes fuses(n);
    std::transform(bytes.begin(), bytes.end(), fuses.begin(), [](char c) { return static_cast<std::uint8_t>(c & 1); });
    return fuses;
}

} // namespace testing_jedec
