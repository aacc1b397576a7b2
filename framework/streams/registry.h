#pragma once
// The registry from class name to builder that an input stream uses to build the objects
// it reads. Classes are registered explicitly at program start (and in test setup).
#include "framework/streams/streamable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace framework {

using StreamableBuilder = std::unique_ptr<TStreamable> (*)();

class StreamRegistry {
public:
    // Registering a class again is harmless; another class under a taken name is refused.
    bool add(std::string_view name, std::type_index type, StreamableBuilder build,
             std::string* error = nullptr);

    template <class T>
    bool add(std::string* error = nullptr)
    {
        return add(T::kStreamName, typeid(T),
                   []() -> std::unique_ptr<TStreamable> { return std::make_unique<T>(); }, error);
    }

    // Null when no class is registered under the name.
    StreamableBuilder find(std::string_view name) const;

    void clear() { classes_.clear(); }

private:
    struct Entry {
        std::type_index type;
        StreamableBuilder build;
    };
    std::map<std::string, Entry, std::less<>> classes_;
};

StreamRegistry& streamRegistry();

} // namespace framework
