// The cookie keep list: cookie files a cleaning pass must not delete, and the
// data of the window that edits it (frmcookie), with no window of its own so
// a test can drive it.
//
// The window lists the cookie files now in the browser's cookie folder beside
// the keep list; Add puts the selected cookie's full path in the keep list,
// Remove takes the selected entry out. A pass spares every cookie file whose
// full path equals a line of "keepcook.dat" exactly, letter case included
// (the paths are written as the folder listing gives them, so they match as
// long as the cookie keeps its name and folder).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keeplists/keep_list.h"
#include "platform/win.h"

namespace keeplists {

// The user shell folder "Cookies", cut at its first NUL, trimmed and with
// "%USERPROFILE%" expanded (no other token); "" when it cannot be read.
std::string ReadCookieFolder();

// A file directly inside the cookie folder.
struct CookieFile {
  std::string path;  // "<folder>\<name>", as the keep list stores it
  DWORD attributes = 0;
};

// Every file directly inside `folder`, in listing order; subfolders are
// neither listed nor entered. A folder given with a trailing backslash gives
// the same paths as one without.
std::vector<CookieFile> ListCookieFolder(const std::string& folder);

// Full paths ("<folder>\<name>") of the files directly inside `folder` whose
// name contains ".txt" (with that case, anywhere in the name), in listing
// order. Subfolders are not entered.
std::vector<std::string> ListCurrentCookies(const std::string& folder);

// The text of a cookie file for the viewer, line ends made CR LF so a text
// box shows its lines; at most the first megabyte. nullopt when the file
// cannot be read.
std::optional<std::string> CookieText(const std::string& path);

class CookieKeepList {
 public:
  explicit CookieKeepList(const std::string& programFolder)
      : keep_(CookieKeepFile(programFolder)) {}

  // Reads the cookie folder from the registry, lists it, and reads the keep list.
  void Load();
  // The same with a cookie folder given.
  void Load(const std::string& cookieFolder);

  const std::string& cookieFolder() const { return cookieFolder_; }
  const std::vector<std::string>& current() const { return current_; }
  const std::vector<std::string>& kept() const { return keep_.entries(); }
  const KeepList& keepList() const { return keep_; }

  // Adds the current cookie at `selected`; nothing without a selection.
  Edit Add(std::optional<size_t> selected);
  // Removes the keep-list entry at `selected`; nothing without a selection.
  Edit Remove(std::optional<size_t> selected);

 private:
  std::string cookieFolder_;
  std::vector<std::string> current_;
  KeepList keep_;
};

}  // namespace keeplists
