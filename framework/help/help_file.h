#pragma once
// A help file read through its index: the header and the index are checked when it is
// opened, a topic when it is read. A file that does not hold together is refused whole:
// valid() turns false and the error report is told "Help file is damaged !".
#include "framework/help/help_format.h"

#include <istream>
#include <memory>
#include <optional>

namespace framework {

class THelpFile {
public:
    explicit THelpFile(std::unique_ptr<std::istream> stream);

    bool valid() const { return valid_; }
    const std::vector<help::IndexEntry>& index() const { return index_; }
    // The topic of context, else that of context 0; nothing when neither exists or the
    // file is damaged.
    std::optional<help::Topic> getTopic(std::uint16_t context);
    std::optional<help::Topic> readTopic(const help::IndexEntry& entry);

private:
    void damaged();
    bool readIndex();
    std::unique_ptr<std::istream> stream_;
    std::uint64_t fileSize_ = 0;
    std::vector<help::IndexEntry> index_;
    bool valid_ = false;
};

} // namespace framework
