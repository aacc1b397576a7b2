#pragma once
// printf rules into a string that grows to the whole text.
#include <cstdarg>
#include <string>

namespace ui {

std::string formatText(const char* format, std::va_list args);
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ui
