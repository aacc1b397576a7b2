#pragma once
// Paths of the file dialogs: absolute and lexically normalised, of any length.
#include <string>
#include <string_view>

namespace framework {

// name against base (a directory), "." and ".." resolved by text; symbolic links stay.
std::string absolutePath(std::string_view name, std::string_view base);
// dir with one trailing "/".
std::string withSlash(std::string dir);
// The process's current directory, with "/"; "/" when it cannot be told.
std::string currentDirectory();
// Whether path names a directory that can be listed.
bool readableDirectory(const std::string& path);

} // namespace framework
