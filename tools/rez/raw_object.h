#pragma once
// An object given as its class name and field bytes as they are, for classes the tools have
// no writer for. Its record is made here rather than through a class's write, so that any
// name bytes (a NUL included) are kept.
#include "framework/streams/encoding.h"
#include "framework/streams/opstream.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tools {

// The object pointer and record; the name is at most 254 bytes.
inline std::vector<std::uint8_t> rawObjectBytes(std::string_view className, std::span<const std::uint8_t> fields)
{
    framework::opstream os;
    os.writeU8(framework::kPtrObject);
    os.writeU8(framework::kRecordBegin);
    os.writeString(className);
    os.writeBytes(fields);
    os.writeU8(framework::kRecordEnd);
    return os.bytes();
}

} // namespace tools
