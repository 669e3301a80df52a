/*
 * Turns CleanDays and CleanTime into a schedule and decides, for a given local time, whether a
 * cleaning pass starts. LoadSchedule keeps each day character as its own string. ScheduleMatches
 * indexes that array by the weekday and compares ParseTimeOfDay's minutes after midnight with the
 * hour and minute. ScheduleCheck::Fires adds a memory: it stores a MinuteStamp of the last minute
 * it fired in, so only the first matching call in a minute returns true.
 */
#include "options/schedule.h"

#include <cctype>

#include "catalogue/catalogue.h"
#include "platform/text.h"
#include "primitives/inifun.h"

namespace options {
namespace {

// Reads one to `maxDigits` decimal digits at `at`; nullopt when there are none.
std::optional<int> ReadNumber(std::string_view text, size_t& at, size_t maxDigits) {
  const size_t start = at;
  int value = 0;
  // The digit limit makes "123:00" stop after "12". The next character is then '3', not ':', so
  // the time is rejected.
  while (at < text.size() && at - start < maxDigits &&
         std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

// The date and the minute of a local time as one number, so two ticks of the
// same minute on the same day compare equal and nothing else does.
std::int64_t MinuteStamp(const SYSTEMTIME& now) {
  // A month below 13 and a day below 32 give each date its own slot. Multiplying by 1440 minutes a
  // day keeps minutes of different days apart.
  const std::int64_t day = (now.wYear * 13LL + now.wMonth) * 32LL + now.wDay;
  return day * 24 * 60 + now.wHour * 60LL + now.wMinute;
}

}  // namespace

Schedule LoadSchedule(const std::string& settingsFile) {
  namespace opt = catalogue::options;
  Schedule schedule;
  std::string days = Inifun::ReadIniValue(settingsFile, opt::kSection, opt::kCleanDays);
  if (days.empty()) days = opt::kNoDays;
  for (size_t i = 0; i < schedule.days.size() && i < days.size(); ++i) {
    schedule.days[i] = days.substr(i, 1);
  }
  schedule.time = Inifun::ReadIniValue(settingsFile, opt::kSection, opt::kCleanTime);
  return schedule;
}

std::optional<int> ParseTimeOfDay(std::string_view text) {
  const std::string trimmed = platform::TrimSpaces(text);
  const std::string_view t = trimmed;
  size_t at = 0;
  const std::optional<int> hours = ReadNumber(t, at, 2);
  if (!hours || at >= t.size() || t[at] != ':') return std::nullopt;
  ++at;
  const std::optional<int> minutes = ReadNumber(t, at, 2);
  if (!minutes || *minutes > 59) return std::nullopt;
  if (at < t.size() && t[at] == ':') {
    ++at;
    const std::optional<int> seconds = ReadNumber(t, at, 2);
    // Seconds other than zero never equal a whole minute.
    if (!seconds || *seconds != 0) return std::nullopt;
  }
  while (at < t.size() && t[at] == ' ') ++at;
  int hour = *hours;
  if (at < t.size()) {
    const std::string suffix = platform::ToLowerAscii(t.substr(at));
    if (suffix != "am" && suffix != "pm") return std::nullopt;
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM becomes 12; 8 PM becomes 8 + 12 = 20.
    hour = hour % 12 + (suffix == "pm" ? 12 : 0);
  }
  if (hour > 23) return std::nullopt;
  return hour * 60 + *minutes;
}

bool ScheduleMatches(const Schedule& schedule, const SYSTEMTIME& now) {
  // wDayOfWeek counts from Sunday at 0, matching the Sunday-first days array. A value past 6 would
  // index out of range.
  if (now.wDayOfWeek > 6) return false;
  if (!catalogue::ReadsAsOne(schedule.days[now.wDayOfWeek])) return false;
  const std::optional<int> time = ParseTimeOfDay(schedule.time);
  return time && *time == now.wHour * 60 + now.wMinute;
}

bool ScheduleCheck::Fires(const Schedule& schedule, const SYSTEMTIME& now) {
  if (!ScheduleMatches(schedule, now)) return false;
  const std::int64_t minute = MinuteStamp(now);
  // The second 30-second tick of the same minute finds the same stamp and does not fire again.
  if (lastFiredMinute_ == minute) return false;
  lastFiredMinute_ = minute;
  return true;
}

}  // namespace options
