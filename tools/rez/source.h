#pragma once
// The rezbuild source: a line-based text that describes a device library, a family file
// or any resource file (see docs/resource-files.md).
#include "framework/streams/resource_file.h"

#include <string>
#include <string_view>

namespace tools {

// Fills file from the source text. On the first error answers false with
// "fileName:line: text" in error; file is then not to be used.
bool buildFromSource(std::string_view text, const std::string& fileName, framework::TResourceFile& file,
                     std::string& error);

} // namespace tools
