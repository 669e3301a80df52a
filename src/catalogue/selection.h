// The boxes of the cleaning settings window as data, with no window: one box
// per track of the catalogue (in catalogue order) and a "Select all of the
// above" box for each group that has one. The window shows this model and
// hands every click to it; a cleaning pass that loads the settings window
// hidden loads this model alone.
//
// Loading reads each flag with the windows' rule (a value that reads as the
// number 1 checks the box); the two e-mail groups are read only when their
// program is installed and are otherwise disabled and unchecked. Saving
// writes "1" or "0" for all 140 tracks, section by section in the order of a
// fresh settings file. Select-all boxes are never saved.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Asks the user a question with the buttons OK and Cancel; true for OK.
using Confirm = std::function<bool(const std::string& question)>;

class Selection {
 public:
  Selection();

  // Every box unchecked and enabled, as before a load.
  void Reset();

  // Track boxes, by their index in Tracks().
  bool checked(size_t track) const { return checked_[track] != 0; }
  bool enabled(size_t track) const { return enabled_[track] != 0; }
  // A change by hand or by code: no other box follows it.
  void SetChecked(size_t track, bool checked) { checked_[track] = checked; }

  // Select-all boxes, by the index of their group in Groups().
  bool selectAllChecked(size_t group) const { return selectAllChecked_[group] != 0; }
  bool selectAllEnabled(size_t group) const { return selectAllEnabled_[group] != 0; }

  // The select-all box of `group` now holds `checked`: its members follow.
  // Checking the Internet Explorer box asks before "IE Favorites" and "IE
  // Downloaded Files(Only IE9)" and checks each only on OK; unchecking asks
  // nothing.
  void SelectAll_Click(size_t group, bool checked, const Confirm& confirm);

  void Load(const std::string& settingsFile);
  void Save(const std::string& settingsFile) const;

  // The question asked before a track box is left checked, or nullptr.
  static const char* QuestionFor(size_t track);

  // Designer names: the index of track box "CheckN", or -1; the group whose
  // select-all box it is, or -1.
  static int TrackIndex(std::string_view box);
  static int SelectAllGroup(std::string_view box);

 private:
  void SetGroupAvailable(size_t group, bool available);

  std::vector<char> checked_;
  std::vector<char> enabled_;
  std::vector<char> selectAllChecked_;
  std::vector<char> selectAllEnabled_;
};

}  // namespace catalogue
