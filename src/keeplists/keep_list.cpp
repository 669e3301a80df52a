/*
 * Keeps a KeepList and its file in step: every edit writes the file first and changes entries_
 * only when that write succeeded.
 */
#include "keeplists/keep_list.h"

#include "primitives/list_file.h"

namespace keeplists {

std::string CookieKeepFile(const std::string& programFolder) {
  return programFolder + kCookieKeepFileName;
}

std::string UrlKeepFile(const std::string& programFolder) {
  return programFolder + kUrlKeepFileName;
}

std::string RightTrim(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  // Only spaces are trimmed: "a.txt  " gives "a.txt", and a text of spaces only gives an empty
  // string.
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

bool KeepList::Load() {
  listfile::Lines read = listfile::Read(file_);
  readable_ = read.readable;
  entries_.clear();
  for (const std::string& line : read.lines) entries_.push_back(RightTrim(line));
  return readable_;
}

Edit KeepList::Add(const std::string& text) {
  const std::string entry = RightTrim(text);
  if (entry.empty()) return Edit::Unchanged;
  if (!listfile::Append(file_, entry)) return Edit::NotSaved;
  entries_.push_back(entry);
  return Edit::Saved;
}

Edit KeepList::Remove(size_t index) {
  if (index >= entries_.size()) return Edit::Unchanged;
  if (!readable_) return Edit::NotSaved;
  // The removal is made on a copy, so entries_ stays as it was if the rewrite fails. Removing
  // index 1 of [a, b, c] writes [a, c].
  std::vector<std::string> remaining = entries_;
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  if (!listfile::Rewrite(file_, remaining)) return Edit::NotSaved;
  entries_ = std::move(remaining);
  return Edit::Saved;
}

}  // namespace keeplists
