#pragma once
// The entries of a directory as the file dialog lists them: the files that match a
// wildcard, sorted without regard to case, then "../" and the subdirectories, each with
// "/". Names starting with a dot are hidden, ".." excepted; symbolic links are followed.
#include "framework/collections/string_collection.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace framework {

// An entry; its text is the name as shown (code page 437), name its exact bytes.
class TFileEntry : public TStringItem {
public:
    std::string name;   // directories end in "/"
    bool directory = false;
    std::uint64_t size = 0;
    std::time_t time = 0;
};

// The listing of dir (absolute, ending in "/"); null when it cannot be read.
std::unique_ptr<TCollection> readDirectory(const std::string& dir, std::string_view wildcard);

} // namespace framework
