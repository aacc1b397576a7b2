#pragma once
// An auxiliary fuse buffer for the interpreter tests: the fuse records kept in a map.
#include "programmer/kernel/kernel.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace testinterp {

// Fuse records in a map: a record outside reads nothing and takes nothing.
class FuseStandIn final : public programmer::KernelAuxBuffer {
public:
    std::size_t readRecordData(std::uint16_t row, std::uint16_t column, std::span<std::uint8_t> out) override
    {
        const auto found = records.find({row, column});
        if (found == records.end())
            return 0;
        const std::size_t n = std::min(out.size(), found->second.size());
        std::copy_n(found->second.begin(), n, out.begin());
        return n;
    }
    void writeRecordData(std::uint16_t row, std::uint16_t column, std::span<const std::uint8_t> data) override
    {
        const auto found = records.find({row, column});
        if (found != records.end())
            std::copy_n(data.begin(), found->second.size(), found->second.begin());
    }
    void selectFuseCode(std::uint16_t code) override { selected = code; }

    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<std::uint8_t>> records{{{1, 2}, {0x11, 0x22}}};
    int selected = -1;
};

} // namespace testinterp
