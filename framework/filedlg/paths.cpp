/*
 * Builds directory paths as text and asks the system only for the current directory and whether a
 * directory opens.
 */
#include "framework/filedlg/paths.h"

#include <dirent.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace framework {

std::string absolutePath(std::string_view name, std::string_view base)
{
    // An absolute name ignores base. "../src" against "/home/a/" gives "/home/src", even where "a"
    // is a link to somewhere else.
    std::filesystem::path p(name);
    if (!p.is_absolute())
        p = std::filesystem::path(base) / p;
    std::string s = p.lexically_normal().string();
    return s.empty() ? "/" : s;
}

std::string withSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string currentDirectory()
{
    std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
    return withSlash(cwd ? std::string(cwd.get()) : std::string("/"));
}

bool readableDirectory(const std::string& path)
{
    DIR* d = opendir(path.c_str());
    if (d == nullptr)
        return false;
    closedir(d);
    return true;
}

} // namespace framework
