#pragma once
// The modal message box: a title telling the kind, a wrapped text and up to seven
// buttons chosen by an option word; it opens where the last one was left. And a small
// box that asks for one line of text.
#include "framework/drawing/geometry.h"

#include <cstdint>
#include <string>

namespace ui {

// Command that ended the box; Cancel when no application is running, nothing shown.
std::uint16_t msgBoxAt(const framework::TRect& bounds, const std::string& text, std::uint16_t options);
std::uint16_t msgBoxAtF(const framework::TRect& bounds, std::uint16_t options, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::uint16_t msgBox(const std::string& text, std::uint16_t options);
std::uint16_t msgBoxF(std::uint16_t options, const char* format, ...) __attribute__((format(printf, 2, 3)));
void lastMsgBoxRect(framework::TRect& out);

// The text is copied back unless the box ended with Cancel.
std::uint16_t askTextAt(const framework::TRect& bounds, const std::string& title, const std::string& label,
                        std::string& text, std::uint8_t limit);
std::uint16_t askText(const std::string& title, const std::string& label, std::string& text, std::uint8_t limit);

namespace message_box_detail {
// Back to the first box's rectangle (the module reset).
void resetRemembered();
} // namespace message_box_detail

} // namespace ui
