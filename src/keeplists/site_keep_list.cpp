/*
 * Turns the lines of the site keep file into normalised host entries and decides which cookie
 * hosts survive. Every path goes through NormalizeSite: SiteRules builds its three sets from it,
 * KeptSites lists its results, and AddSite and RemoveSite compare existing lines through it, so a
 * line written differently still matches. The edit functions read the whole file first and write
 * only when it was readable.
 */
#include "keeplists/site_keep_list.h"

#include "primitives/list_file.h"

namespace keeplists {
namespace {

// The UTF-8 byte-order mark, stripped only from the very start of a line, as on the first line of
// a file saved with one.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Adds `host` and every parent domain of it (not the top-level one alone).
void AddParents(std::unordered_set<std::string>& set, std::string_view host) {
  // Stops before adding a name without a dot: "a.b.example.com" adds "a.b.example.com",
  // "b.example.com" and "example.com", but not "com".
  for (;;) {
    const size_t dot = host.find('.');
    if (dot == std::string_view::npos) return;
    set.emplace(host);
    host.remove_prefix(dot + 1);
  }
}

}  // namespace

std::string SiteKeepFile(const std::string& programFolder) {
  return programFolder + kSiteKeepFileName;
}

std::optional<std::string> NormalizeSite(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  text = Trim(text);
  const size_t scheme = text.find("://");
  if (scheme != std::string_view::npos) text.remove_prefix(scheme + 3);
  text = text.substr(0, text.find_first_of("/?#"));
  // A port says nothing about cookies, which are per host.
  const size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = text.substr(colon + 1);
    // A colon must be followed by digits only: "x.com:8080" becomes "x.com", while "x.com:" or
    // "x.com:ab" names no host.
    if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    text = text.substr(0, colon);
  }
  std::string site;
  site.reserve(text.size());
  for (char c : text) site += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  while (!site.empty() && site.back() == '.') site.pop_back();
  // Trailing points were dropped above, so "example.com." equals "example.com". A single leading
  // point remains and marks a domain entry.
  const bool domain = !site.empty() && site.front() == '.';
  const std::string_view name = std::string_view(site).substr(domain ? 1 : 0);
  // Rejects an empty name, a second leading point such as "..x.com", and empty labels inside the
  // name.
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) {
    return std::nullopt;
  }
  for (char c : name) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  return site;
}

SiteRules::SiteRules(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::optional<std::string> site = NormalizeSite(line);
    if (!site) continue;
    if (site->front() == '.') {
      const std::string domain = site->substr(1);
      domains_.insert(domain);
      AddParents(covering_, domain);
      // Needed for a dotless name such as "localhost", which AddParents does not insert.
      covering_.insert(domain);
    } else {
      hosts_.insert(*site);
      AddParents(covering_, *site);
      covering_.insert(*site);
    }
  }
}

bool SiteRules::Keeps(std::string_view host) const {
  std::string name(Trim(host));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The leading point is remembered. With "mail.example.com" kept, a row ".example.com" is kept
  // through covering_, but a host row "example.com" is not.
  const bool domainCookie = !name.empty() && name.front() == '.';
  if (domainCookie) name.erase(0, 1);
  if (name.empty()) return false;
  if (hosts_.count(name)) return true;
  // Below a kept domain (or the domain itself).
  for (std::string_view rest = name;;) {
    // Walks the name label by label: "a.b.example.com" tries "a.b.example.com", "b.example.com",
    // "example.com" and "com" against domains_.
    if (domains_.count(std::string(rest))) return true;
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  // A cookie for a whole domain reaches every host below it.
  return domainCookie && covering_.count(name) > 0;
}

std::vector<std::string> KeptSites(const std::vector<std::string>& lines) {
  std::vector<std::string> sites;
  std::unordered_set<std::string> seen;
  for (const std::string& line : lines) {
    std::optional<std::string> site = NormalizeSite(line);
    // The insert reports false for a repeat, so only the first occurrence of each site is listed.
    if (site && seen.insert(*site).second) sites.push_back(std::move(*site));
  }
  return sites;
}

SiteEdit AddSite(const std::string& programFolder, std::string_view text) {
  const std::optional<std::string> site = NormalizeSite(text);
  if (!site) return SiteEdit::Invalid;
  const std::string file = SiteKeepFile(programFolder);
  const listfile::Lines lines = listfile::Read(file);
  // An unreadable file is reported as NotSaved and nothing is written, so an existing list is not
  // replaced.
  if (!lines.readable) return SiteEdit::NotSaved;
  for (const std::string& line : lines.lines) {
    // The optionals are compared, so a line that names no host (nullopt) never equals a valid
    // site.
    if (NormalizeSite(line) == site) return SiteEdit::AlreadyKept;
  }
  return listfile::Append(file, *site) ? SiteEdit::Added : SiteEdit::NotSaved;
}

SiteEdit RemoveSite(const std::string& programFolder, std::string_view text) {
  const std::optional<std::string> site = NormalizeSite(text);
  if (!site) return SiteEdit::Invalid;
  const std::string file = SiteKeepFile(programFolder);
  const listfile::Lines lines = listfile::Read(file);
  if (!lines.readable) return SiteEdit::NotSaved;
  std::vector<std::string> others;
  for (const std::string& line : lines.lines) {
    if (NormalizeSite(line) != site) others.push_back(line);
  }
  // Equal sizes mean no line matched, so the file is not rewritten.
  if (others.size() == lines.lines.size()) return SiteEdit::NotKept;
  return listfile::Rewrite(file, others) ? SiteEdit::Removed : SiteEdit::NotSaved;
}

SiteRules LoadSiteRules(const std::string& programFolder) {
  const listfile::Lines lines = listfile::Read(SiteKeepFile(programFolder));
  return lines.readable ? SiteRules(lines.lines) : SiteRules();
}

}  // namespace keeplists
