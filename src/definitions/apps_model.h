// What the settings window shows of the definitions: the detected entries
// grouped by category (categories and names in alphabetical order, without
// regard to case), each with its check state, narrowed by a filter text,
// and the changes OK writes to [Apps]. No window here: the panel is a view
// over it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "definitions/entry.h"

namespace definitions {

class AppsModel {
 public:
  struct Row {
    bool header = false;  // a category's title row
    size_t entry = 0;     // for entry rows
    std::string text;     // the category with its count, or the entry's name
  };

  // `entries` are the ones to show (the detected ones); `selection` is [Apps].
  void Load(const std::vector<Entry>& entries, const std::map<std::string, bool>& selection);
  bool loaded() const { return loaded_; }

  // Entries whose name or category holds `filter` (any letter case); all of
  // them for an empty filter.
  void SetFilter(const std::string& filter);
  const std::string& filter() const { return filter_; }

  const std::vector<Row>& rows() const { return rows_; }
  size_t shownCount() const { return shown_; }
  size_t entryCount() const { return entries_.size(); }
  // "12 of 4,000 definitions shown"
  std::string CountText() const;

  const std::string& Name(size_t entry) const { return entries_[entry].name; }
  const std::string& Category(size_t entry) const { return entries_[entry].category; }
  const std::string& Warning(size_t entry) const { return entries_[entry].warning; }
  bool IsChecked(size_t entry) const { return entries_[entry].checked; }
  void SetChecked(size_t entry, bool checked) { entries_[entry].checked = checked; }
  // The entry row at `row`, or -1 for a header or a row out of range.
  long EntryAt(size_t row) const;

  // name -> flag for every entry whose state differs from what was loaded.
  std::vector<std::pair<std::string, bool>> Changes() const;

 private:
  struct Item {
    std::string name;
    std::string category;
    std::string warning;
    std::string lowerName;
    std::string lowerCategory;
    bool initial = false;
    bool checked = false;
  };
  void Rebuild();

  bool loaded_ = false;
  std::vector<Item> entries_;  // sorted by category, then name
  std::vector<Row> rows_;
  std::string filter_;
  size_t shown_ = 0;
};

}  // namespace definitions
