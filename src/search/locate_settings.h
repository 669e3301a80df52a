// The few values Search and Erase keeps for itself, in the application
// settings store under "Quorvel" (HKEY_CURRENT_USER\Software\VB and VBA
// Program Settings\Quorvel\<section>), apart from the settings file of the
// rest of the program. All values are texts; check boxes are stored as "1" or
// "0" and read back as numbers.
//
//   StartUp\AppPath     the folder the window opens at (default: program folder)
//   StartUp\Recycele    "Delete to RecycleBin" (default "1")
//   StartUp\SubFolders  "Include Sub Directories" (default "1")
//   General\Prompt      show the warning before the first deletion (default "1")
//   General\Uses        Reset All asks first only when it is more than 2
//   General\MaxLogSize  set to "80" by the extension window when missing
// Reset All also writes StartUp\Log, General\Tips, TipNumber and DeleteDirs,
// which nothing reads.
//
// The program folder is handed in. Reads never fail: a value that is missing
// or not a number counts as its default (for Prompt and Uses: as the case
// that asks the user).
#pragma once

#include <string>

namespace search {

inline constexpr const char* kSettingsApplication = "Quorvel";

class LocateSettings {
 public:
  explicit LocateSettings(std::string programFolder);

  std::string StartFolder() const;
  void SetStartFolder(const std::string& folder) const;

  bool Recycle() const;
  void SetRecycle(bool on) const;

  bool SubFolders() const;
  void SetSubFolders(bool on) const;

  bool Prompt() const;
  // After the user said Yes to the warning: "0".
  void PromptAnswered() const;

  // Whether Reset All asks before it resets.
  bool ResetAsks() const;

  // The extension window's load: "80" when MaxLogSize is missing or empty.
  void EnsureMaxLogSize() const;

  // Every value back to its default, the start folder to the program folder
  // with a trailing backslash; the extension list is the caller's.
  void ResetAll() const;

 private:
  std::string programFolder_;
};

}  // namespace search
