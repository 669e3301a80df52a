// A keep list as its window shows and edits it: the entries of one list file
// of the program folder ("keepcook.dat", "keepurl.dat"), right-trimmed, in
// file order, duplicates and all.
//
// Every edit goes to the file at once: Add appends one line, Remove rewrites
// the file in one step (see primitives/list_file.h). The list in memory
// changes only when the file did, so what the window shows is always what a
// cleaning pass will read. A file that exists but cannot be read is never
// rewritten: its entries are not known, and a rewrite would lose them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keeplists {

inline constexpr const char* kCookieKeepFileName = "\\keepcook.dat";
inline constexpr const char* kUrlKeepFileName = "\\keepurl.dat";

std::string CookieKeepFile(const std::string& programFolder);
std::string UrlKeepFile(const std::string& programFolder);

// Removes trailing blanks (the space character only).
std::string RightTrim(std::string_view text);

// What an Add or Remove did.
enum class Edit {
  Unchanged,  // nothing to do (no entry selected, or an empty text)
  Saved,      // the list and its file changed
  NotSaved,   // the file could not be written; the list is as it was
};

class KeepList {
 public:
  explicit KeepList(std::string file) : file_(std::move(file)) {}

  // Reads the file again. False when it exists but cannot be read; the list
  // is then empty and Remove refuses until a later Load succeeds.
  bool Load();

  const std::string& file() const { return file_; }
  const std::vector<std::string>& entries() const { return entries_; }
  bool readable() const { return readable_; }

  // Appends `text`, right-trimmed. An empty text (or blanks only) adds nothing.
  Edit Add(const std::string& text);
  // Removes the entry at `index` and rewrites the file with the others.
  Edit Remove(size_t index);

 private:
  std::string file_;
  std::vector<std::string> entries_;
  bool readable_ = true;
};

}  // namespace keeplists
