#pragma once
// The device library's module state shared by the search operations.
#include "framework/streams/resource_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace programmer {

inline constexpr std::size_t kMaxSearchText = 46;

struct DevLibState {
    // The open library file pools are fetched from; not owned.
    const framework::TResourceFile* libraryFile = nullptr;
    // Upper-case, without blanks (the caller normalises it); empty means any.
    std::string searchText;
    // 0 all types, t + 1 only devices of type t.
    std::uint16_t typeFilter = 0;
    // Told of each vendor whose pool cannot be read.
    std::function<void(const std::string&)> diagnostic;
};

DevLibState& devLib();

// Refuses a text over 46 characters, keeping the old one.
bool setSearchText(std::string_view text);

// How many characters of text, from its start, the name consumes in order: each text
// character is matched by the first equal character of the upper-cased name after the
// previous match.
std::size_t consumedBy(std::string_view text, std::string_view name);

} // namespace programmer
