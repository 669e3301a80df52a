// The values the options window edits, apart from any window: loaded from the
// settings file and the registry when the window opens, and saved by its OK.
//
// Saving writes, in this order: the home page values (a single space for an
// empty box), the boss key flag (only when it changes), "startup" with the
// Run value, the five other flags, CleanDays and CleanTime; then reads the
// schedule back. What must happen outside (switching the boss key, handing
// the schedule to the main window) is returned, not done here. Registry
// failures are silent; the settings file is written regardless. Nothing here
// throws.
#pragma once

#include <array>
#include <string>

#include "options/schedule.h"

namespace options {

struct OptionValues {
  std::string startPage;           // Text1
  std::string windowTitle;         // Text2
  bool bossKey = false;            // Check1
  bool startup = false;            // Check2
  bool autoClean = false;          // Check3
  bool exitAfterCleaning = false;  // Check4
  bool securely = false;           // Check6
  bool windowsStartup = false;     // Check7
  bool windowsShutdown = false;    // Check8
  std::array<bool, 7> days{};      // chkSunday ... chkSaturday
  std::string cleanTime;           // cmbStartTime, as typed
};

OptionValues LoadOptionValues(const std::string& programFolder);

enum class BossKeyChange { None, SwitchOn, SwitchOff };

struct SavedOptions {
  BossKeyChange bossKey = BossKeyChange::None;
  Schedule schedule;  // as read back after writing
};

SavedOptions SaveOptionValues(const std::string& programFolder, const OptionValues& values);

// CleanDays for seven day flags, Sunday first: "1" or "0" each.
std::string DaysText(const std::array<bool, 7>& days);

}  // namespace options
