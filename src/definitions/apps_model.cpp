/*
 * Holds the definition entries the settings window lists, as sorted items with a loaded and a
 * current check state, plus a list of display rows built from them. Load copies and sorts the
 * entries and SetFilter narrows them; both rebuild the rows, which are category headers followed
 * by the matching entries, each header carrying a count. Entry rows refer to entries by index into
 * the sorted list, so those indices hold only until the next Load. Changes compares each entry's
 * current check state with its loaded one.
 */
#include "definitions/apps_model.h"

#include <algorithm>

#include "definitions/apps_selection.h"
#include "platform/text.h"

namespace definitions {
namespace {

// Entries with no category are grouped, and sorted, under this name.
constexpr const char* kNoCategory = "Other";

std::string Grouped(size_t number) {
  std::string digits = std::to_string(number);
  // Inserts a comma every three digits counting from the right: 4000 becomes "4,000", 1234567
  // becomes "1,234,567", and 999 is left as it is.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace

void AppsModel::Load(const std::vector<Entry>& entries,
                     const std::map<std::string, bool>& selection) {
  entries_.clear();
  entries_.reserve(entries.size());
  for (const Entry& entry : entries) {
    Item item;
    item.name = entry.name;
    item.category = entry.category.empty() ? kNoCategory : entry.category;
    item.warning = entry.warning;
    item.lowerName = platform::ToLowerAscii(item.name);
    item.lowerCategory = platform::ToLowerAscii(item.category);
    // Starting both states equal keeps Changes empty until SetChecked alters an entry.
    item.initial = item.checked = IsSelected(selection, entry.name);
    entries_.push_back(std::move(item));
  }
  // A stable sort, so entries whose category and name differ only in letter case keep the order
  // they were given in.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Item& a, const Item& b) {
    if (a.lowerCategory != b.lowerCategory) return a.lowerCategory < b.lowerCategory;
    return a.lowerName < b.lowerName;
  });
  loaded_ = true;
  Rebuild();
}

void AppsModel::SetFilter(const std::string& filter) {
  // Trimmed and lowercased once here, then compared against each item's lowercased name and
  // category, which makes the match ignore ASCII letter case.
  filter_ = platform::ToLowerAscii(platform::TrimSpaces(filter));
  Rebuild();
}

void AppsModel::Rebuild() {
  rows_.clear();
  shown_ = 0;
  size_t header = 0;
  size_t inGroup = 0;
  // Adds the number of entries shown to the header, e.g. "Browsers (3)"; a header is only created
  // together with its first entry, so the check for zero entries matters only before any header
  // exists.
  const auto closeGroup = [&] {
    if (inGroup == 0) return;
    rows_[header].text += " (" + Grouped(inGroup) + ")";
  };
  const std::string* category = nullptr;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Item& item = entries_[i];
    if (!filter_.empty() && item.lowerName.find(filter_) == std::string::npos &&
        item.lowerCategory.find(filter_) == std::string::npos) {
      continue;
    }
    // A new header starts whenever the exact category differs from that of the previous shown
    // entry, so categories with no matching entry get no header.
    if (!category || *category != item.category) {
      closeGroup();
      category = &item.category;
      header = rows_.size();
      inGroup = 0;
      rows_.push_back({true, 0, item.category});
    }
    // The entry index is the position in the sorted entries_, which is what Name, IsChecked and
    // SetChecked take.
    rows_.push_back({false, i, item.name});
    ++inGroup;
    ++shown_;
  }
  closeGroup();
}

std::string AppsModel::CountText() const {
  return Grouped(shown_) + " of " + Grouped(entries_.size()) + " definitions shown";
}

long AppsModel::EntryAt(size_t row) const {
  if (row >= rows_.size() || rows_[row].header) return -1;
  return static_cast<long>(rows_[row].entry);
}

std::vector<std::pair<std::string, bool>> AppsModel::Changes() const {
  std::vector<std::pair<std::string, bool>> changes;
  for (const Item& item : entries_) {
    // Changes come out in sorted order, and an entry checked and then unchecked again is not among
    // them.
    if (item.checked != item.initial) changes.emplace_back(item.name, item.checked);
  }
  return changes;
}

}  // namespace definitions
