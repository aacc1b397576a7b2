#pragma once
// Hand byte listings of stream objects for the family-file and device-library tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace listingtest {

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<std::uint8_t> b;
    for (int v : list)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

// A string field: its length byte and characters.
inline std::vector<std::uint8_t> str(const std::string& s)
{
    std::vector<std::uint8_t> b{static_cast<std::uint8_t>(s.size())};
    for (char c : s)
        b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

inline std::vector<std::uint8_t> cat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> b;
    for (const auto& p : parts)
        for (std::uint8_t v : p)
            b.push_back(v);
    return b;
}

// An object pointer with its record: kind 2, '[', the class name, the fields, ']'.
inline std::vector<std::uint8_t> record(const std::string& cls, const std::vector<std::uint8_t>& fields)
{
    return cat({bytes({2, '['}), str(cls), fields, bytes({']'})});
}

inline std::vector<std::uint8_t> record(const std::string& cls, std::initializer_list<std::vector<std::uint8_t>> fields)
{
    return record(cls, cat(fields));
}

} // namespace listingtest
