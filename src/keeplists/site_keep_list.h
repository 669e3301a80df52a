// Sites to keep: the hosts whose cookies survive a pass ("keepsite.dat" in
// the program folder, one host a line, in the form of the other keep lists).
//
//   mail.example.com    that host
//   .example.com        example.com and every host below it
//
// Lines are read leniently: blanks around an entry, blank lines, a byte-order
// mark, letter case, a scheme ("https://") or a path after the host are
// ignored, duplicates count once; a line that is no host name keeps nothing.
//
// A cookie row is kept when a kept site would be sent it: a row of a kept
// host, a row of a host below a ".domain" entry, and a row for a whole domain
// (".example.com") that covers a kept host, since that is where sites keep
// their sign-ins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace keeplists {

inline constexpr const char* kSiteKeepFileName = "\\keepsite.dat";

std::string SiteKeepFile(const std::string& programFolder);

// An entry as it is stored: lower case, no blanks, no scheme or path, one
// leading point for a domain. nullopt for a text that names no host.
std::optional<std::string> NormalizeSite(std::string_view text);

class SiteRules {
 public:
  SiteRules() = default;
  explicit SiteRules(const std::vector<std::string>& lines);

  bool empty() const { return hosts_.empty() && domains_.empty(); }
  // Whether a cookie row of `host` (Chromium's host_key, Firefox's host)
  // stays.
  bool Keeps(std::string_view host) const;

 private:
  std::unordered_set<std::string> hosts_;    // exact hosts
  std::unordered_set<std::string> domains_;  // a domain and all below it, without the point
  std::unordered_set<std::string> covering_; // every domain a domain cookie may name to reach a kept site
};

// The rules of the program folder's keepsite.dat; empty when it is missing
// or unreadable.
SiteRules LoadSiteRules(const std::string& programFolder);

// The entries of the list as they count: normalised, in file order, each
// once, lines that name no host left out.
std::vector<std::string> KeptSites(const std::vector<std::string>& lines);

// Editing the list, as the window and the console program do; every edit is
// written at once (an Add appends a line, a Remove rewrites the file in one
// step) or not at all.
enum class SiteEdit {
  Added,
  AlreadyKept,  // nothing to write
  Removed,      // every line that names the site
  NotKept,      // nothing to remove
  Invalid,      // the text names no host
  NotSaved,     // the file could not be read or written; it is as it was
};

SiteEdit AddSite(const std::string& programFolder, std::string_view text);
SiteEdit RemoveSite(const std::string& programFolder, std::string_view text);

}  // namespace keeplists
