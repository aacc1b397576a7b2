#pragma once
// Every #include "..." of the .h and .cpp files of the table's folders and files, against
// the table.
#include "tools/layers/layer_table.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace layers {

// "file:line: text" for each include the table forbids or that is in no layer, in file
// order, then each include cycle; one finding when there is no file to check.
std::vector<std::string> checkTree(const std::filesystem::path& root, const Table& table);

// Reads the table, checks the tree below root and writes the findings, one a line.
// Returns 0 when there are none, 1 when there are, 2 when the table cannot be read.
int runCheck(const std::filesystem::path& root, const std::filesystem::path& tableFile, std::ostream& out);

} // namespace layers
