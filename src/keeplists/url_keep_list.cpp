/*
 * Links the registry's typed addresses with the keepurl.dat KeepList. Load fills both, Add copies
 * a chosen registry address into the keep list, and Remove deletes from the keep list by position.
 */
#include "keeplists/url_keep_list.h"

#include "platform/win.h"
#include "primitives/reg_values.h"

namespace keeplists {

std::vector<std::string> ReadTypedUrls() {
  std::vector<std::string> urls;
  const auto values = regfun::ReadValueTexts(HKEY_CURRENT_USER, kTypedUrlsSubkey);
  if (!values) return urls;
  for (const regfun::ValueText& value : *values) urls.push_back(value.text);
  return urls;
}

UrlKeepEntries LoadUrlKeepList(const std::string& programFolder) {
  KeepList list(UrlKeepFile(programFolder));
  UrlKeepEntries result;
  result.readable = list.Load();
  result.entries = list.entries();
  return result;
}

void UrlKeepList::Load() {
  current_ = ReadTypedUrls();
  keep_.Load();
}

Edit UrlKeepList::Add(std::optional<size_t> selected) {
  // A selection past the current addresses, such as one left over from before a reload, is
  // Unchanged rather than an error.
  if (!selected || *selected >= current_.size()) return Edit::Unchanged;
  return keep_.Add(current_[*selected]);
}

Edit UrlKeepList::Remove(std::optional<size_t> selected) {
  if (!selected) return Edit::Unchanged;
  return keep_.Remove(*selected);
}

}  // namespace keeplists
