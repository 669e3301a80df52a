// The typed-URL keep list: addresses typed into Internet Explorer's address
// bar that a cleaning pass writes back after deleting them, and the data of
// the window that edits it (frmurl), with no window of its own so a test can
// drive it and the pass can read the list the same way without a window.
//
// The browser keeps typed addresses as the string values of
// HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TypedURLs (url1,
// url2, ...). The keep list is "keepurl.dat"; its order becomes url1, url2,
// ... when the pass writes the addresses back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keeplists/keep_list.h"

namespace keeplists {

inline constexpr const char* kTypedUrlsSubkey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

// The data of every value of the TypedURLs key in the registry's enumeration
// order (not necessarily url1, url2, ...), each read whole whatever its
// length; empty when the key is missing.
std::vector<std::string> ReadTypedUrls();

// The keep list exactly as the window loads it: the lines of "keepurl.dat",
// right-trimmed, in file order (an empty line is an empty entry). `readable`
// is false when the file exists but cannot be read.
struct UrlKeepEntries {
  bool readable = true;
  std::vector<std::string> entries;
};
UrlKeepEntries LoadUrlKeepList(const std::string& programFolder);

class UrlKeepList {
 public:
  explicit UrlKeepList(const std::string& programFolder) : keep_(UrlKeepFile(programFolder)) {}

  // Reads the typed addresses from the registry and the keep list from its file.
  void Load();

  const std::vector<std::string>& current() const { return current_; }
  const std::vector<std::string>& kept() const { return keep_.entries(); }
  const KeepList& keepList() const { return keep_; }

  // Adds the current address at `selected`; nothing without a selection.
  Edit Add(std::optional<size_t> selected);
  // Removes the keep-list entry at `selected`; nothing without a selection.
  Edit Remove(std::optional<size_t> selected);

 private:
  std::vector<std::string> current_;
  KeepList keep_;
};

}  // namespace keeplists
