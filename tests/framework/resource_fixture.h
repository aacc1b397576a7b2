#pragma once
// The small three-key resource file that the resource tests read, listed byte by byte.
#include "stream_test_classes.h"

namespace streamtest {

// Keys "A", "D1a", "b" hold TItem ("x", 5), ("y", 6), ("z", 7).
inline std::vector<std::uint8_t> threeKeyFile()
{
    return listing({
        'F', 'B', 'P', 'R', 0x72, 0, 0, 0, 0x33, 0, 0, 0,              // header: length 114, index at 51
        2, '[', 5, "TItem", 1, "x", 5, 0, ']',                          // 12: "A", 13 bytes
        2, '[', 5, "TItem", 1, "y", 6, 0, ']',                          // 25: "D1a"
        2, '[', 5, "TItem", 1, "z", 7, 0, ']',                          // 38: "b"
        2, '[', 19, "TResourceCollection", 3, 0, 0, 0, 3, 0, 0, 0, 8, 0, 0, 0,   // 51: index
        12, 0, 0, 0, 13, 0, 0, 0, 1, "A",
        25, 0, 0, 0, 13, 0, 0, 0, 3, "D1a",
        38, 0, 0, 0, 13, 0, 0, 0, 1, "b",
        0, 0, 0, 0, ']',                                                // duplicates 0; 122 bytes
    });
}

struct KeyValue {
    const char* key;
    const char* text;
    std::int16_t value;
};
inline constexpr KeyValue kThreeKeys[] = {{"A", "x", 5}, {"D1a", "y", 6}, {"b", "z", 7}};

} // namespace streamtest
