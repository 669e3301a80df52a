// Custom clean items: the files and folders a user names on the "Custom Item"
// tab, kept in the custom items store "cusd.dat" of the program folder and
// erased by every pass that selects "Custom Clean Items".
//
// The store is 8-bit text, one item per line ended by CR LF: the full path, a
// tab, and "File" or "Folder". No header; an empty list is an empty file; the
// same path may stand twice. Only the settings window's OK writes it, and it
// writes it whole through a new file that replaces the old one in one step,
// so a failed write leaves the old store as it was.
//
// The list is a model without a window: rows with the four columns the tab
// shows (Name, Type, Size, Modified). Size and Modified are measured when a
// row is made and never stored. A folder the erasure primitives refuse to
// touch (a drive, the Windows folder, a profile ...) is never listed: adding
// one is refused, and a store line naming one is dropped when the list loads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace catalogue {

inline constexpr const char* kFileType = "File";
inline constexpr const char* kFolderType = "Folder";

// The file name text of the multi-select file dialog, taken apart.
struct SelectedFiles {
  short count = 0;
  std::string folder;              // always ends in "\"
  std::vector<std::string> names;  // count names, without the folder
};

// One file ("C:\Docs\a.txt") or a folder and NUL-separated names
// ("C:\Docs\0a.txt\0b.txt"). The folder is taken from the text itself, so a
// current folder that differs from the dialog's never joins a name to the
// wrong folder.
SelectedFiles SplitSelectedFiles(const std::string& fileNames);

std::string CustomStoreFile(const std::string& programFolder);

// One line of the store: the text before the first tab, and the text between
// the first and the second tab (nullopt for a line without a tab).
struct StoreLine {
  std::string path;
  std::optional<std::string> type;
};

// The store's lines in file order; nullopt when the store does not exist.
// Lines holding a NUL byte are not items of the store and are left out.
std::optional<std::vector<StoreLine>> ReadCustomStore(const std::string& storeFile);

// Sizes in megabytes as the tab shows them, with the system's decimal
// separator (or the one given): "##.##" right after an item is added (1.5MB,
// 2.MB, .25MB, .MB) and "00.00" when the list is loaded (01.50MB, 00.00MB).
std::string SizeTextAdded(double bytes, const std::string& separator = {});
std::string SizeTextLoaded(double bytes, const std::string& separator = {});

struct CustomItem {
  std::string name;  // the full path
  std::string type;  // "File", "Folder", or "" for a line of another type
  std::string size;
  std::string modified;
};

class CustomItemList {
 public:
  const std::vector<CustomItem>& items() const { return items_; }

  // Fills the list from the store: items that exist, in store order.
  void Load(const std::string& storeFile);

  // Adds the chosen files in the dialog's order. A file that cannot be
  // measured ends the adding; the rows added before it stay.
  void AddFiles(const SelectedFiles& selection);

  enum class AddFolderResult { Added, Refused, Missing };
  // Refused: the protected-folder rule forbids erasing it.
  AddFolderResult AddFolder(const std::string& folder);

  // Removes the row when there is one at `index` with a name.
  void Remove(size_t index);
  void Clear() { items_.clear(); }

  // The store's text for the rows as they stand.
  std::string StoreText() const;
  // ERROR_SUCCESS, or the error that kept the store as it was.
  DWORD Save(const std::string& storeFile) const;

 private:
  std::vector<CustomItem> items_;
};

}  // namespace catalogue
