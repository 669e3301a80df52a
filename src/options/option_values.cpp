/*
 * Carries the options window's values to and from storage. LoadOptionValues takes the home page
 * from ReadHomePage and every flag, the day string and the time from section kSection of the
 * settings file. SaveOptionValues first writes the home page and the Run value, collecting each
 * settings entry in a list that is written to the file in one call. It then reads the schedule
 * back from that file. Switching the boss key is left to the caller, which gets the direction of
 * change in SavedOptions.
 */
#include "options/option_values.h"

#include "catalogue/catalogue.h"
#include "options/home_page.h"
#include "options/run_at_logon.h"
#include <vector>

#include "primitives/inifun.h"

namespace options {
namespace {

namespace opt = catalogue::options;

// True only when catalogue::ReadsAsOne accepts the stored text, so a missing key reads as false.
bool ReadFlag(const std::string& settings, const char* key) {
  return catalogue::ReadsAsOne(Inifun::ReadIniValue(settings, opt::kSection, key));
}

// An entry for kSection holding kFlagOn or kFlagOff, ready for the single WriteIniValues call.
Inifun::IniValue Flag(const char* key, bool on) {
  return {opt::kSection, key, on ? catalogue::kFlagOn : catalogue::kFlagOff};
}

}  // namespace

// Seven characters, Sunday first: {true, false, true, false, false, false, false} gives "1010000".
std::string DaysText(const std::array<bool, 7>& days) {
  std::string text;
  for (bool day : days) text += day ? '1' : '0';
  return text;
}

OptionValues LoadOptionValues(const std::string& programFolder) {
  const std::string settings = catalogue::SettingsFile(programFolder);
  OptionValues values;
  const HomePage homePage = ReadHomePage();
  values.startPage = homePage.startPage;
  values.windowTitle = homePage.windowTitle;
  values.bossKey = ReadFlag(settings, opt::kBossKey);
  values.startup = ReadFlag(settings, opt::kStartup);
  values.autoClean = ReadFlag(settings, opt::kAutoClean);
  values.exitAfterCleaning = ReadFlag(settings, opt::kExit);
  values.securely = ReadFlag(settings, opt::kSecurely);
  values.windowsStartup = ReadFlag(settings, opt::kWindowsStartup);
  values.windowsShutdown = ReadFlag(settings, opt::kWindowsShutdown);
  std::string days = Inifun::ReadIniValue(settings, opt::kSection, opt::kCleanDays);
  if (days.empty()) days = opt::kNoDays;
  // A day is set only by a '1' at its own index. A shorter text leaves the later days false: "101"
  // sets Sunday and Tuesday only.
  for (size_t i = 0; i < values.days.size(); ++i)
    values.days[i] = i < days.size() && days[i] == '1';
  values.cleanTime = Inifun::ReadIniValue(settings, opt::kSection, opt::kCleanTime);
  return values;
}

SavedOptions SaveOptionValues(const std::string& programFolder, const OptionValues& values) {
  const std::string settings = catalogue::SettingsFile(programFolder);
  SavedOptions saved;

  WriteHomePage(HomePage{values.startPage, values.windowTitle});

  // The boss key is switched only when the box differs from the stored state
  // (the state the box was loaded from), so an OK that changes nothing leaves
  // the hot keys as they are.
  // Every option goes into the settings file in one rewrite, at the end.
  std::vector<Inifun::IniValue> written;
  // Read before the list is written, so the comparison is with the file as it stood when the
  // window loaded it.
  const bool bossKeyOn = ReadFlag(settings, opt::kBossKey);
  if (values.bossKey && !bossKeyOn) {
    written.push_back(Flag(opt::kBossKey, true));
    saved.bossKey = BossKeyChange::SwitchOn;
  } else if (!values.bossKey && bossKeyOn) {
    written.push_back(Flag(opt::kBossKey, false));
    saved.bossKey = BossKeyChange::SwitchOff;
  }

  written.push_back(Flag(opt::kStartup, values.startup));
  // The Run value follows the box on every save, written or deleted, even when the flag did not
  // change.
  if (values.startup) {
    WriteRunValue(programFolder);
  } else {
    DeleteRunValue();
  }

  written.push_back(Flag(opt::kAutoClean, values.autoClean));
  written.push_back(Flag(opt::kExit, values.exitAfterCleaning));
  written.push_back(Flag(opt::kSecurely, values.securely));
  written.push_back(Flag(opt::kWindowsStartup, values.windowsStartup));
  written.push_back(Flag(opt::kWindowsShutdown, values.windowsShutdown));
  written.push_back({opt::kSection, opt::kCleanDays, DaysText(values.days)});
  written.push_back({opt::kSection, opt::kCleanTime, values.cleanTime});
  Inifun::WriteIniValues(settings, written);

  // Read after WriteIniValues, so the schedule is the one the file now holds.
  saved.schedule = LoadSchedule(settings);
  return saved;
}

}  // namespace options
