#pragma once
// The framework's standard texts for message kinds and buttons.

namespace framework::texts {

inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kError = "Error";
inline constexpr const char* kInformation = "Information";
inline constexpr const char* kConfirm = "Confirm";
inline constexpr const char* kYes = "~Y~es";
inline constexpr const char* kNo = "~N~o";
inline constexpr const char* kOK = "O~K~";
inline constexpr const char* kCancel = "Cancel";

} // namespace framework::texts
