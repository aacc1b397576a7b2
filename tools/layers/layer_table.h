#pragma once
// The table of layers: which folders and files each layer holds and which layers it may
// include, read from a text file of one line per layer.
#include <string>
#include <vector>

namespace layers {

struct Layer {
    std::string name;
    std::vector<std::string> paths; // folders end in '/'; other entries are files
    std::vector<std::string> uses;  // layers it may include besides itself
};

struct Table {
    std::vector<Layer> layers;
    std::vector<std::string> acyclic; // folders whose sub-folders include each other in no cycle
};

// Throws std::runtime_error "NAME:LINE: text" on a line that is not a layer or an acyclic
// folder, and on a name, path or use that is duplicated or unknown.
Table parseTable(const std::string& text, const std::string& name);

// The layer holding path (relative to the project root, '/'-separated): the one with the
// longest entry that names the file or a folder above it; nullptr when none does.
const Layer* layerOf(const Table& table, const std::string& path);

bool mayInclude(const Layer& from, const Layer& to);

} // namespace layers
