#pragma once
// The device notes by note index: a short one for the selection's info pane and the device
// window, a long one for the box the application shows. An empty text, and an index
// outside the tables, mean no note.
#include <cstddef>
#include <cstdint>

namespace ui {

inline constexpr std::size_t kDeviceNoteCount = 20;

const char* shortDeviceNote(std::uint32_t index);
// Line breaks are '\n'.
const char* longDeviceNote(std::uint32_t index);

} // namespace ui
