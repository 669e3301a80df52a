// The File Shredder's logic, with no window: the list of files and folders the
// user picked, their count and size, and the shredding itself with its
// report. Tessaly.exe's window and "murvane-cli shred" are views of it.
//
// Paths are 8-bit text in the program's code page (UTF-8 where the system
// offers it, so any name). Shredding is the secure deletion of the erasure
// primitives (primitives/secure_erase.h): every stream overwritten with
// random bytes, flushed, cut to nothing, renamed, deleted. The list refuses a
// protected folder (or one that holds one), a link, and what is not there;
// nothing refused is ever touched. Nothing here throws or shows a message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shredder {

struct ShredItem {
  std::string path;  // full path, as the platform normalised it
  bool folder = false;
  uint64_t bytes = 0;  // the files' sizes (a folder: every file below it)
  uint64_t files = 0;  // 1 for a file
};

enum class AddResult { Added, AlreadyListed, Missing, Protected, Link };

// The text a refusal is named by ("is a protected folder" ...).
std::string RefusalText(AddResult result);

class ShredList {
 public:
  AddResult Add(const std::string& path);
  void Remove(size_t index);
  void Clear() { items_.clear(); }

  const std::vector<ShredItem>& items() const { return items_; }
  uint64_t TotalBytes() const;
  uint64_t TotalFiles() const;

 private:
  std::vector<ShredItem> items_;
};

struct NotShredded {
  std::string path;
  std::string reason;
};

struct ShredReport {
  uint64_t files = 0;  // files listed before shredding
  std::vector<NotShredded> left;
};

// Shreds every item in order. `progress(done, total)` runs after each item
// (total is the item count), so a window can move its bar; the walks let the
// message loop run meanwhile. What is still there afterwards is named, each
// file on its own (a link left in a folder, a file in use, one the platform
// refused).
ShredReport ShredAll(const std::vector<ShredItem>& items,
                     const std::function<void(size_t, size_t)>& progress = {});

// "1.5 MB", "12 KB", "7 bytes".
std::string SizeText(uint64_t bytes);

// The report's text: "All 12 files were shredded." or the count and one line
// per path left.
std::string ReportText(const ShredReport& report);

}  // namespace shredder
