#pragma once
// The one table of the data-file formats.
#include "buffers/formats/data_format.h"

#include <cstdint>
#include <istream>
#include <string_view>

namespace buffers {

// The format of an index or of a name; null when no format has it.
const DataFormat* findFormat(std::uint32_t id);
const DataFormat* findFormat(std::string_view name);

// The format index of the file a stream holds, read from the stream's start; binary when no
// format recognizes it.
std::uint32_t detectFileFormat(std::istream& in);

} // namespace buffers
