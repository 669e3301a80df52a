// The Internet Explorer home page and window title the options window sets:
// the values "Start Page" and "Window Title" of the browser's "Main" key under
// HKEY_USERS\.DEFAULT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
//
// Reading takes the current user's values. Writing goes to existing keys
// only; a key that is missing or refused (HKEY_LOCAL_MACHINE without
// administrator rights) is skipped silently. Texts are 8-bit ANSI.
#pragma once

#include <array>
#include <string>

namespace options {

inline constexpr const char* kStartPage = "Start Page";
inline constexpr const char* kWindowTitle = "Window Title";
inline constexpr std::array<const char*, 3> kHomePageKeys = {
    "HKEY_USERS\\.DEFAULT\\Software\\Microsoft\\Internet Explorer\\Main",
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main",
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer\\Main",
};

struct HomePage {
  std::string startPage;
  std::string windowTitle;
};

// The current user's values; a value that cannot be read is empty.
HomePage ReadHomePage();

// Writes both values under the three keys; an empty text is written as a
// single space.
void WriteHomePage(const HomePage& homePage);

}  // namespace options
