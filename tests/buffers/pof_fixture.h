#pragma once
// POF images put together packet by packet, reference layouts of units, and a POF device: the
// memory buffer, a vector list, the check-value word and the reference layout.
#include "buffers/buffer.h"
#include "buffers/fileio.h"
#include "buffers/pof/pof_core_code.h"
#include "buffers/vectors.h"
#include "tests/buffers/buffer_bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_pof {

using Bytes = std::vector<std::uint8_t>;

struct Packet {
    std::uint16_t tag;
    std::uint32_t length;
    std::string body; // as the file holds it; may be shorter than length
};

inline void put(std::string& s, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>(v >> (8 * i));
}

// The header with the packet count (the number of packets unless given), then the packets.
inline std::string pofImage(const std::vector<Packet>& packets, std::optional<std::uint32_t> count = std::nullopt)
{
    std::string s("POF\0", 4);
    put(s, 0x00010000, 4);
    put(s, count.value_or(static_cast<std::uint32_t>(packets.size())), 4);
    for (const Packet& p : packets) {
        put(s, p.tag, 2);
        put(s, p.length, 4);
        s += p.body;
    }
    return s;
}

inline Packet withBody(std::uint16_t tag, std::string body)
{
    return {tag, static_cast<std::uint32_t>(body.size()), std::move(body)};
}

// Tag 7: first row, first column, row count, column count, bit mask, flags, then the data.
inline std::string subHeader7(std::uint16_t mask)
{
    std::string s;
    for (const std::uint16_t w : {0, 0, 4, 2, static_cast<int>(mask), 0})
        put(s, w, 2);
    return s;
}
inline Packet area7(const std::string& data, std::uint16_t mask = 0x00FF) { return withBody(7, subHeader7(mask) + data); }
inline Packet area6(const std::string& data) { return withBody(6, std::string(8, '\x06') + data); }
inline Packet area17(const std::string& data) { return withBody(17, std::string(12, '\x11') + data); }
inline Packet unit12() { return withBody(12, "fourteen bytes"); }
inline Packet security(std::uint16_t word)
{
    std::string s;
    put(s, word, 2);
    return withBody(5, s + "xx");
}
// Tag 10: count, then each record of width pins and a NUL.
inline Packet vectorPacket(std::uint32_t n, std::size_t width, char pin = '1')
{
    std::string s;
    put(s, n, 4);
    for (std::uint32_t i = 0; i < n; ++i)
        s += std::string(width, static_cast<char>(pin + i % 10)) + '\0';
    return withBody(10, s);
}
inline std::string dataOf(std::size_t n, int first = 1)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(first + static_cast<int>(i));
    return s;
}

inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A reference layout of these units with the total and mode they give.
inline std::unique_ptr<buffers::TPOFCoreCode> reference(const std::vector<buffers::TPOFUnit>& units, std::uint32_t total,
                                                      std::int16_t mode)
{
    auto list = std::make_unique<buffers::TPOFCollection>();
    for (const auto& u : units)
        list->insertOwned(std::make_unique<buffers::TPOFUnit>(u));
    return std::make_unique<buffers::TPOFCoreCode>(std::move(list), total, mode);
}

inline buffers::TPOFUnit unitOf(const Packet& p, std::size_t keep)
{
    return buffers::TPOFUnit(p.tag, p.length, bytesOf(p.body.substr(0, keep)));
}

struct PofDevice {
    explicit PofDevice(std::unique_ptr<buffers::TPOFCoreCode> layout, std::int32_t size = 256)
        : ref(std::move(layout)), buffer(size, 4)
    {
        options.fileName = "x.pof";
    }
    buffers::FileIO io() { return buffers::FileIO(&options, &buffer, &vectors, ref.get(), &checkValues); }
    int read(const std::string& image)
    {
        std::istringstream in(image);
        return io().readPof(in);
    }
    std::string write()
    {
        std::ostringstream out;
        EXPECT_EQ(io().writePof(out), 1);
        return out.str();
    }
    // The buffer's first n bytes.
    Bytes bytes(std::int32_t n) const
    {
        Bytes b = testing_buffers::contents(buffer);
        b.resize(static_cast<std::size_t>(n));
        return b;
    }
    std::vector<std::string> vectorTexts() const
    {
        std::vector<std::string> v;
        for (std::uint32_t i = 0; i < vectors.count(); ++i)
            v.push_back(vectors.get(i));
        return v;
    }

    std::unique_ptr<buffers::TPOFCoreCode> ref;
    buffers::TBuffer buffer;
    buffers::TBuffer store{0, 4};
    buffers::TVectors vectors{20, &store};
    std::uint32_t checkValues = 0;
    buffers::FileIOOptionsT options;
};

} // namespace testing_pof
