#include "tools/layers/tree_check.h"

#include "tools/layers/folder_cycles.h"

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace layers {

namespace fs = std::filesystem;

namespace {

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Paths relative to root of the sources the table's entries hold.
std::set<std::string> sources(const fs::path& root, const Table& table)
{
    std::set<std::string> found;
    for (const Layer& layer : table.layers)
        for (const std::string& entry : layer.paths) {
            const fs::path at = root / entry;
            if (entry.back() != '/') {
                if (fs::is_regular_file(at))
                    found.insert(entry);
            } else if (fs::is_directory(at)) {
                for (const fs::directory_entry& e : fs::recursive_directory_iterator(at))
                    if (e.is_regular_file() && isSource(e.path()))
                        found.insert(e.path().lexically_relative(root).generic_string());
            }
        }
    return found;
}

// The header of a line "#include "header"", or empty.
std::string quotedInclude(const std::string& line)
{
    constexpr auto npos = std::string::npos;
    std::size_t i = line.find_first_not_of(" \t");
    if (i == npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == npos || line.compare(i, 7, "include") != 0)
        return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == npos || line[i] != '"')
        return {};
    const std::size_t end = line.find('"', i + 1);
    return end == npos ? std::string() : line.substr(i + 1, end - i - 1);
}

// The sub-folder of folder that holds path ("folder/sub"), or empty.
std::string subFolder(const std::string& folder, const std::string& path)
{
    if (!path.starts_with(folder))
        return {};
    const std::size_t slash = path.find('/', folder.size());
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::vector<std::string> checkTree(const fs::path& root, const Table& table)
{
    const std::set<std::string> files = sources(root, table);
    if (files.empty())
        return {"no source below " + root.string() + " is in a layer"};
    std::vector<std::string> findings;
    std::vector<Edges> edges(table.acyclic.size());
    for (const std::string& file : files) {
        const Layer& from = *layerOf(table, file);
        std::ifstream in(root / file);
        if (!in)
            findings.push_back(file + ": cannot be read");
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string header = quotedInclude(line);
            if (header.empty())
                continue;
            const std::string where = file + ":" + std::to_string(number) + ": ";
            const Layer* to = layerOf(table, header);
            if (!to)
                findings.push_back(where + "\"" + header + "\" is in no layer");
            else if (!mayInclude(from, *to))
                findings.push_back(where + "\"" + header + "\" is in " + to->name + ", which " + from.name +
                                   " may not include");
            for (std::size_t i = 0; i < table.acyclic.size(); ++i) {
                const std::string a = subFolder(table.acyclic[i], file);
                const std::string b = subFolder(table.acyclic[i], header);
                if (!a.empty() && !b.empty() && a != b)
                    edges[i].emplace(std::pair(a, b), where + "includes \"" + header + "\"");
            }
        }
    }
    for (const Edges& e : edges)
        for (std::string& cycle : folderCycles(e))
            findings.push_back(std::move(cycle));
    return findings;
}

int runCheck(const fs::path& root, const fs::path& tableFile, std::ostream& out)
{
    std::ifstream in(tableFile);
    if (!in) {
        out << tableFile.string() << ": cannot be read\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Table table;
    try {
        table = parseTable(text.str(), tableFile.string());
    } catch (const std::runtime_error& e) {
        out << e.what() << '\n';
        return 2;
    }
    const std::vector<std::string> findings = checkTree(root, table);
    for (const std::string& f : findings)
        out << f << '\n';
    return findings.empty() ? 0 : 1;
}

} // namespace layers
