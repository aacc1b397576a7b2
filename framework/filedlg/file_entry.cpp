/*
 * Reads a directory into one collection: names that are not hidden are looked up with fstatat,
 * turned into entries and put among the files or the directories. Each group is sorted on its own,
 * and the files are handed over first. The wildcard is applied to files alone, so a filter does
 * not hide the subdirectories.
 */
#include "framework/filedlg/file_entry.h"

#include "framework/filedlg/wildcard.h"
#include "framework/text/cp437_text.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace framework {

namespace {

struct Closer {
    void operator()(DIR* d) const { closedir(d); }
};

// Names that differ only in case, such as "Make" and "make", are ordered by their bytes, so the
// result does not depend on the order readdir gives.
bool before(const std::unique_ptr<TFileEntry>& a, const std::unique_ptr<TFileEntry>& b)
{
    int c = compareUpper(a->name, b->name);
    return c != 0 ? c < 0 : compareBytes(a->name, b->name) < 0;
}

std::unique_ptr<TFileEntry> entry(std::string name, const struct stat& st, bool directory)
{
    auto e = std::make_unique<TFileEntry>();
    e->name = std::move(name);
    if (directory)
        e->name += '/';
    e->text = utf8ToCp437(e->name);
    e->directory = directory;
    e->size = static_cast<std::uint64_t>(st.st_size);
    e->time = st.st_mtime;
    return e;
}

} // namespace

std::unique_ptr<TCollection> readDirectory(const std::string& dir, std::string_view wildcard)
{
    std::unique_ptr<DIR, Closer> d(opendir(dir.c_str()));
    if (!d)
        return nullptr;
    // The descriptor belongs to d and is closed with it; closing it here would break readdir.
    int fd = dirfd(d.get());
    std::vector<std::unique_ptr<TFileEntry>> files, dirs;
    while (dirent* de = readdir(d.get())) {
        std::string name = de->d_name;
        if (name == "." || (name[0] == '.' && name != ".."))
            continue;
        struct stat st {};
        // Flags of 0 make fstatat follow links, so a link to a directory is listed as a directory.
        if (fstatat(fd, de->d_name, &st, 0) != 0)
            continue;   // a dangling link or an entry gone meanwhile
        bool isDir = S_ISDIR(st.st_mode);
        if (name == "..") {
            if (dir != "/")
                dirs.insert(dirs.begin(), entry(name, st, true));
        } else if (isDir)
            dirs.push_back(entry(name, st, true));
        else if (matchWildcard(wildcard, name))
            files.push_back(entry(name, st, false));
    }
    std::sort(files.begin(), files.end(), before);
    bool parent = !dirs.empty() && dirs.front()->name == "../";
    // Sorting starts after "../", since a name such as "#old/" could otherwise come before it.
    std::sort(dirs.begin() + (parent ? 1 : 0), dirs.end(), before);
    auto out = std::make_unique<TCollection>(static_cast<std::int32_t>(files.size() + dirs.size()), 10, true);
    for (auto* group : {&files, &dirs})
        for (auto& e : *group)
            out->insert(e.release());
    return out;
}

} // namespace framework
