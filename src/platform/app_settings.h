// The runtime's per-user application settings store: text values addressed by
// application, section and key, kept under
// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>"
// as the classic runtime keeps them, so values stored by earlier versions of
// a tool are read back.
//
// Every read has a default, returned when the value is missing, is not a
// text, or cannot be read; a read never changes the argument it does not
// return. Writes create the keys they need and report nothing. Texts are
// 8-bit ANSI.
#pragma once

#include <string>

namespace platform {

std::string GetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& defaultValue);

void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value);

// Removes an application's whole store (tests, and a user's "forget me").
void DeleteApplicationSettings(const std::string& application);

// "Software\VB and VBA Program Settings\<application>[\<section>]", below
// HKEY_CURRENT_USER.
std::string ApplicationSettingsKey(const std::string& application, const std::string& section = "");

}  // namespace platform
