#pragma once
// Include cycles between the sub-folders of one folder.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace layers {

// One include that makes a sub-folder depend on another: "file:line: includes "header"".
using Edges = std::map<std::pair<std::string, std::string>, std::string>;

// One cycle for each group of sub-folders that reach each other, shortest first from its
// smallest member: "include cycle a -> b -> a:" and then the include behind each step.
std::vector<std::string> folderCycles(const Edges& edges);

} // namespace layers
