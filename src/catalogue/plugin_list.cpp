/*
 * Builds the plug-in list from the definition files of one folder and writes each entry's enable
 * flag back. AddList reads four header values from every matching file into one entry. WriteBack
 * and MarkedNames both pass each entry's name through IsPlainPluginName, so an entry whose name
 * fails it stays listed but is neither written nor returned.
 */
#include "catalogue/plugin_list.h"

#include "catalogue/catalogue.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/inifun.h"

namespace catalogue {
namespace {

// The text after the last point of a file name, "" when there is none.
std::string ExtensionOf(const std::string& name) {
  // For "a.b.ppe" the last point gives "ppe"; "readme" gives "", and so does "readme." because
  // substr at the end is empty.
  const size_t point = name.find_last_of('.');
  return point == std::string::npos ? std::string() : name.substr(point + 1);
}

}  // namespace

std::string PluginFolder(const std::string& programFolder) {
  return programFolder + "\\plus-in";
}

std::string PluginFile(const std::string& programFolder, const std::string& name) {
  // With program folder "C:\M" and name "Tool" this is "C:\M\plus-in\Tool.ppe".
  return PluginFolder(programFolder) + "\\" + name + "." + plugin_file::kExtension;
}

bool IsPlainPluginName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Device names stand for the device whatever extension follows them.
  const std::string lower = platform::ToLowerAscii(name);
  // The whole name is compared because PluginFile appends ".ppe" itself: "Con" would become
  // "Con.ppe", which is still the device.
  for (const char* device : {"con", "prn", "aux", "nul"}) {
    if (lower == device) return false;
  }
  // Exactly four characters: "COM1" and "lpt9" fail, while "com10" passes.
  if (lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
      lower[3] >= '0' && lower[3] <= '9') {
    return false;
  }
  // Unsigned, so bytes of 128 and above, as in UTF-8 names, are not taken for control characters
  // by the test below.
  for (const unsigned char c : name) {
    if (c < 32) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

void PluginList::SetChecked(size_t index, bool checked) {
  if (index < entries_.size()) entries_[index].checked = checked;
}

void PluginList::AddList(const std::string& folder, const std::string& extension) {
  const std::string wanted = platform::ToLowerAscii(extension);
  WIN32_FIND_DATAW found;
  platform::FindHandle find(FindFirstFileW(platform::Widen(folder + "\\*").c_str(), &found));
  if (!find) return;
  do {
    // In a do-while loop, continue goes to the loop condition, so FindNextFileW still advances
    // past skipped entries.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = platform::Narrow(found.cFileName);
    if (platform::ToLowerAscii(ExtensionOf(name)) != wanted) continue;
    // A name the 8-bit text cannot carry cannot be opened by it either.
    if (platform::Widen(name) != found.cFileName) continue;
    const std::string file = folder + "\\" + name;
    PluginEntry entry;
    entry.name = Inifun::ReadIniValue(file, plugin_file::kNameSection, plugin_file::kNameKey);
    entry.version =
        Inifun::ReadIniValue(file, plugin_file::kVersionSection, plugin_file::kVersionKey);
    // Joined with single spaces even when a part is empty: name "X" with no version gives "X", two
    // spaces, then the text.
    entry.description =
        entry.name + " " + entry.version + " " +
        Inifun::ReadIniValue(file, plugin_file::kDescriptionSection, plugin_file::kDescriptionKey);
    entry.checked = IsExactOne(
        Inifun::ReadIniValue(file, plugin_file::kSwitchSection, plugin_file::kSwitchKey));
    entries_.push_back(std::move(entry));
  } while (FindNextFileW(find.Get(), &found));
}

// Each entry writes the file named after its name, not the file it was listed from. Two entries
// with one name therefore write one file, and the later entry's flag is the one that stays.
void PluginList::WriteBack(const std::string& programFolder) const {
  for (const PluginEntry& entry : entries_) {
    if (!IsPlainPluginName(entry.name)) continue;
    Inifun::WriteIniValue(PluginFile(programFolder, entry.name), plugin_file::kSwitchSection,
                          plugin_file::kSwitchKey, entry.checked ? kFlagOn : kFlagOff);
  }
}

std::vector<std::string> PluginList::MarkedNames() const {
  std::vector<std::string> names;
  for (const PluginEntry& entry : entries_) {
    if (entry.checked && IsPlainPluginName(entry.name)) names.push_back(entry.name);
  }
  return names;
}

}  // namespace catalogue
