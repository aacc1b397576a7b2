#include "tools/layers/folder_cycles.h"

#include <deque>
#include <set>

namespace layers {

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

std::set<std::string> reachable(const Graph& graph, const std::string& from)
{
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        if (auto it = graph.find(at); it != graph.end())
            for (const std::string& next : it->second)
                if (seen.insert(next).second)
                    todo.push_back(next);
    }
    return seen;
}

// The shortest path from start back to start, start first.
std::vector<std::string> shortestCycle(const Graph& graph, const std::string& start)
{
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        for (const std::string& next : graph.at(at)) {
            if (next == start) {
                std::vector<std::string> path{at};
                while (path.back() != start)
                    path.push_back(cameFrom.at(path.back()));
                return {path.rbegin(), path.rend()};
            }
            if (cameFrom.emplace(next, at).second && graph.contains(next))
                queue.push_back(next);
        }
    }
    return {};
}

} // namespace

std::vector<std::string> folderCycles(const Edges& edges)
{
    Graph graph;
    for (const auto& [edge, include] : edges)
        graph[edge.first].insert(edge.second);
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [edge, include] : edges)
        for (const std::string& node : {edge.first, edge.second})
            if (!reach.contains(node))
                reach[node] = reachable(graph, node);

    std::vector<std::string> cycles;
    std::set<std::string> reported;
    for (const auto& [node, from] : reach) {
        if (!from.contains(node) || reported.contains(node))
            continue;
        for (const std::string& other : from)
            if (reach.at(other).contains(node))
                reported.insert(other);
        const std::vector<std::string> cycle = shortestCycle(graph, node);
        std::string text = "include cycle";
        for (const std::string& step : cycle)
            text += " " + step + " ->";
        text += " " + node + ":";
        for (std::size_t i = 0; i < cycle.size(); ++i)
            text += "\n  " + edges.at({cycle[i], cycle[(i + 1) % cycle.size()]});
        cycles.push_back(text);
    }
    return cycles;
}

} // namespace layers
