// The plug-in list: one entry per plug-in definition file ("*.ppe", any
// letter case) found directly in the plug-in folder "plus-in" of the program
// folder, with the plug-in's name, version and description and whether it is
// enabled. The settings window shows it on its "Applications" tab; every pass
// runs the enabled entries. It is a model without a window, so a pass without
// the settings window, and the console program, read the same list.
//
// An entry's name (key "appname" of section "name") is the plug-in's
// identity: the pass runs, and OK writes the enable flag into, the file named
// after it ("plus-in\<name>.ppe"), whatever file the entry was listed from.
// A name that is not a plain file name (empty, "." or "..", a device name
// such as "CON", or holding a character a file name may not hold, such as
// "\" or ":") would address a file outside the plug-in folder, a device, or
// nothing: such an entry is listed but never written to and never run.
//
// Values are read with the settings-file rule: at most 127 characters,
// trimmed, empty when missing. Nothing here shows a message or throws.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// The header sections of a plug-in definition file.
namespace plugin_file {
inline constexpr const char* kNameSection = "name";
inline constexpr const char* kNameKey = "appname";
inline constexpr const char* kVersionSection = "version";
inline constexpr const char* kVersionKey = "appver";
inline constexpr const char* kDescriptionSection = "dec";
inline constexpr const char* kDescriptionKey = "decs";
inline constexpr const char* kSwitchSection = "swich";
inline constexpr const char* kSwitchKey = "on";
inline constexpr const char* kExtension = "ppe";
}  // namespace plugin_file

std::string PluginFolder(const std::string& programFolder);
// "<program folder>\plus-in\<name>.ppe".
std::string PluginFile(const std::string& programFolder, const std::string& name);
bool IsPlainPluginName(const std::string& name);

struct PluginEntry {
  std::string name;         // "Applications Name"
  std::string version;      // "Version"
  std::string description;  // "Description": name, version and the plug-in's own text
  bool checked = false;
};

class PluginList {
 public:
  const std::vector<PluginEntry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  void SetChecked(size_t index, bool checked);

  // Appends an entry for each file directly in `folder` whose extension,
  // compared without regard to case, is `extension` (given without the
  // dot), in the order the file system lists them. A missing folder adds
  // nothing.
  void AddList(const std::string& folder, const std::string& extension);

  // Writes "1" or "0" to each entry's file, first entry to last.
  void WriteBack(const std::string& programFolder) const;

  // The names of the checked entries that can be run, in list order.
  std::vector<std::string> MarkedNames() const;

 private:
  std::vector<PluginEntry> entries_;
};

}  // namespace catalogue
