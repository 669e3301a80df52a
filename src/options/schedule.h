// The cleaning schedule: the weekdays and the time of day at which the main
// window's 30-second timer starts a pass by itself.
//
// The schedule is read from section Options of the settings file (CleanDays,
// CleanTime) when the main window loads and again after the options window's
// OK; nothing here writes it. The check is plain logic over a given local
// time, so tests drive it with any clock they like.
//
// A schedule fires at most once per matching minute: the 30-second timer
// ticks twice in a minute, and a second pass in the same minute would clean
// and report twice. Invalid data (an empty or malformed time, a short or odd
// day string) never fires and is never reported. Nothing here throws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace options {

struct Schedule {
  // One character of CleanDays each, Sunday first; "1" schedules the day.
  // A CleanDays shorter than seven characters leaves the rest empty.
  std::array<std::string, 7> days;
  std::string time;  // CleanTime as stored, possibly empty
};

// Reads CleanDays (empty or missing counts as "0000000") and CleanTime.
Schedule LoadSchedule(const std::string& settingsFile);

// A time of day at minute resolution, in minutes after midnight: "8:30",
// "08:30", "8:30:00", "8:30 PM". Nullopt for anything else, and also for a
// time whose seconds are not zero or that carries a date: such a time never
// equals a whole minute.
std::optional<int> ParseTimeOfDay(std::string_view text);

// Whether the schedule names `now`: its weekday's flag reads as 1 and its
// time equals now's hours and minutes.
bool ScheduleMatches(const Schedule& schedule, const SYSTEMTIME& now);

// The schedule check with its memory of the last minute it fired in.
class ScheduleCheck {
 public:
  // True when a pass should start now: the schedule matches and no earlier
  // tick of this same minute (same date) fired already.
  bool Fires(const Schedule& schedule, const SYSTEMTIME& now);

 private:
  std::optional<std::int64_t> lastFiredMinute_;
};

}  // namespace options
