#pragma once
// The data version word shared by family files, project files and the port file.
#include "framework/streams/resource_file.h"
#include "framework/streams/streamable.h"

#include <cstdint>
#include <string>

namespace programmer {

inline constexpr std::uint16_t kDataVersion = 0x0106;

class TVersion : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TVersion";
    TVersion() = default;
    explicit TVersion(std::uint16_t v) : version(v) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::uint16_t version = 0;
};

// The version as the operator sees it: version x 0.01 with two decimals (0x0106 is "2.62").
std::string versionText(std::uint16_t version);

// True only when the file's "Version" is a TVersion holding exactly the data version.
bool familyVersionMatches(const framework::TResourceFile& file);

} // namespace programmer
