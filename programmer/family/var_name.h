#pragma once
// The names of the kernel variables, in kernel variable index order ("VarName").
#include "framework/streams/streamable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace programmer {

inline constexpr std::size_t kMaxVarName = 15;   // bytes with the terminator
inline constexpr std::size_t kMaxVarNames = INT16_MAX;   // an i16 count

class TVarName : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TVarName";
    TVarName() = default;
    explicit TVarName(std::vector<std::string> names) : names_(std::move(names)) {}
    const char* streamableName() const override { return kStreamName; }
    // Refuses a negative count, a count the data cannot hold and a name over 14 characters.
    void read(framework::ipstream& is) override;
    // Fails the stream for a name of 15 or more characters.
    void write(framework::opstream& os) const override;

    std::int16_t count() const { return static_cast<std::int16_t>(names_.size()); }
    // Name of kernel variable i; empty past the end of the list.
    std::string_view name(int i) const;

private:
    std::vector<std::string> names_;
};

} // namespace programmer
