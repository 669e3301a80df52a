// The value that starts Murvane when the user logs on: "Murvane" under the
// per-user Run key, HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run,
// holding the quoted program path followed by " min" (the argument that
// starts the program hidden, and cleaning when "Windows Startup" is set).
//
// It is written per user because a program running without administrator
// rights cannot write the machine's Run key: there the option would silently
// never work. Deleting takes the value out of the per-user key, and out of
// the machine key too where that is allowed (older versions wrote it there).
// Failures are silent; nothing here throws.
#pragma once

#include <string>

namespace options {

inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValueName = "Murvane";

// "\"<program folder>\murvane.exe\" min"
std::string RunValueData(const std::string& programFolder);

void WriteRunValue(const std::string& programFolder);
void DeleteRunValue();

}  // namespace options
