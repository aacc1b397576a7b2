#pragma once
// The rezbuild directives of the device-code objects of a family file. An object directive
// names the numeric id (the key is formed from it); "fun", "var", "options" and "config" add to
// the last "famcode", "group" and "single" to the last "pincode".
#include "framework/streams/resource_file.h"
#include "framework/streams/streamable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class DevCodeSource {
public:
    DevCodeSource();
    ~DevCodeSource();

    static bool handles(std::string_view word);
    // One directive; key is set to the key of a new object (empty for an addition to one).
    bool directive(std::string_view word, const std::vector<std::string>& args, std::string& key,
                   std::string& error);
    bool writeTo(framework::TResourceFile& file, std::string& error) const;

private:
    struct Pending;
    std::map<std::string, std::unique_ptr<Pending>> objects_;
    Pending* lastFamily_ = nullptr;
    Pending* lastPins_ = nullptr;
};

} // namespace tools
