#pragma once
// The dictionary of kernel names ("DefineName"): name to kernel index, case-sensitive.
#include "framework/streams/sorted_collection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace programmer {

inline constexpr std::size_t kMaxDefinedName = 49;

class TDN : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TDN";
    TDN() = default;
    TDN(std::string n, std::int16_t v) : value(v), name(std::move(n)) {}
    const char* streamableName() const override { return kStreamName; }
    // The stream holds the name first, then the value.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::int16_t value = 0;
    std::string name;
};

class TDNCol : public framework::TSortedCollection {
public:
    static constexpr const char* kStreamName = "TDNCol";
    using TSortedCollection::TSortedCollection;
    const char* streamableName() const override { return kStreamName; }
    std::string_view keyOf(const framework::TStreamable& item) const override;

    // The value of the entry named exactly name, whatever the stored order; nullopt when
    // no entry has that name.
    std::optional<std::int16_t> lookup(std::string_view name) const;

protected:
    std::unique_ptr<framework::TStreamable> readItem(framework::ipstream& is) override;
};

} // namespace programmer
