/*
 * Maps class names to the builders that ipstream::readRecord calls, with one registry shared
 * through streamRegistry.
 */
#include "framework/streams/registry.h"

namespace framework {

bool StreamRegistry::add(std::string_view name, std::type_index type, StreamableBuilder build,
                         std::string* error)
{
    auto it = classes_.find(name);
    if (it == classes_.end()) {
        classes_.emplace(std::string(name), Entry{type, build});
        return true;
    }
    // Same type under the same name: the first entry stays and the call succeeds.
    if (it->second.type == type)
        return true;
    if (error)
        *error = "another class is already registered as \"" + std::string(name) + "\"";
    return false;
}

StreamableBuilder StreamRegistry::find(std::string_view name) const
{
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.build;
}

StreamRegistry& streamRegistry()
{
    // Built on the first call, so even code that runs during static initialisation finds it ready.
    static StreamRegistry registry;
    return registry;
}

} // namespace framework
