#include "tools/layers/layer_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace layers {

namespace {

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool holds(const std::string& entry, const std::string& path)
{
    return entry.back() == '/' ? path.starts_with(entry) : path == entry;
}

} // namespace

Table parseTable(const std::string& text, const std::string& name)
{
    Table table;
    std::map<std::string, int> lineOfLayer;
    std::set<std::string> paths;
    std::vector<std::pair<std::string, int>> uses;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto fail = [&](const std::string& why) {
            throw std::runtime_error(name + ":" + std::to_string(number) + ": " + why);
        };
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        const std::vector<std::string> head = words(line.substr(0, colon));
        if (head.empty() && colon == std::string::npos)
            continue;
        if (colon == std::string::npos) {
            if (head.size() != 2 || head[0] != "acyclic" || head[1].back() != '/')
                fail("expected \"LAYER PATH... : LAYER...\" or \"acyclic FOLDER/\"");
            table.acyclic.push_back(head[1]);
            continue;
        }
        if (head.size() < 2)
            fail("a layer needs a name and at least one folder or file");
        Layer layer{head[0], {head.begin() + 1, head.end()}, words(line.substr(colon + 1))};
        if (!lineOfLayer.emplace(layer.name, number).second)
            fail("layer " + layer.name + " is named twice");
        for (const std::string& p : layer.paths)
            if (!paths.insert(p).second)
                fail(p + " is in two layers");
        for (const std::string& u : layer.uses)
            uses.emplace_back(u, number);
        table.layers.push_back(std::move(layer));
    }
    for (const auto& [use, line] : uses)
        if (!lineOfLayer.contains(use))
            throw std::runtime_error(name + ":" + std::to_string(line) + ": unknown layer " + use);
    return table;
}

const Layer* layerOf(const Table& table, const std::string& path)
{
    const Layer* best = nullptr;
    std::size_t bestLength = 0;
    for (const Layer& layer : table.layers)
        for (const std::string& entry : layer.paths)
            if (entry.size() > bestLength && holds(entry, path)) {
                best = &layer;
                bestLength = entry.size();
            }
    return best;
}

bool mayInclude(const Layer& from, const Layer& to)
{
    return &from == &to || std::find(from.uses.begin(), from.uses.end(), to.name) != from.uses.end();
}

} // namespace layers
