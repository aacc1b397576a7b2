#pragma once
// The history lists of input lines, by id: at most 20 texts each, most recent first.
// The store lives from initHistory to doneHistory, so it outlives application objects;
// outside that time nothing is kept.
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

inline constexpr std::size_t kHistoryEntries = 20;
inline constexpr std::size_t kHistoryTextMax = 255;

void initHistory();
void doneHistory();
// Puts text at the front of list id, moving an equal entry there; empty texts and
// texts over kHistoryTextMax characters are not kept.
void historyAdd(std::uint16_t id, std::string_view text);
std::int32_t historyCount(std::uint16_t id);
// Entry index of list id (0 the most recent); empty outside the list.
std::string historyStr(std::uint16_t id, std::int32_t index);

} // namespace framework
