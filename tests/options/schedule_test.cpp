// The schedule check: which local times a schedule names, and that it fires
// once per matching minute.
#include "options/schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scratch.h"

namespace {

using options::ParseTimeOfDay;
using options::Schedule;
using options::ScheduleCheck;
using options::ScheduleMatches;

// Monday 14 December 2026 (day of week 1), at the given time.
SYSTEMTIME At(int hour, int minute, int second = 0, int dayOfWeek = 1, int day = 14) {
  // Fields that are not set, such as milliseconds, stay zero.
  SYSTEMTIME time{};
  time.wYear = 2026;
  time.wMonth = 12;
  // day and dayOfWeek are set separately, so a caller moving to the next day passes both, as in
  // At(..., 2, 15).
  time.wDay = static_cast<WORD>(day);
  time.wDayOfWeek = static_cast<WORD>(dayOfWeek);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  return time;
}

// Takes one character per day, Sunday first. Characters past the seventh are ignored, and a short
// string leaves the later slots as a default Schedule has them, so "01" sets only Sunday and
// Monday.
Schedule Make(const std::string& days, const std::string& time) {
  Schedule schedule;
  for (size_t i = 0; i < schedule.days.size() && i < days.size(); ++i) {
    schedule.days[i] = days.substr(i, 1);
  }
  schedule.time = time;
  return schedule;
}

// Expects minutes since midnight, or nullopt. Leading zeros, surrounding spaces, ":00" seconds and
// AM or PM in either case are accepted. 12 AM is 0 and 12 PM is noon, so "8:30 PM" gives 20*60+30
// = 1230. Hours outside 1 to 12 with a suffix, such as "13:00 PM" and "0:30 AM", are rejected.
TEST(ScheduleTime, ReadsTimesOfDayAtMinuteResolution) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  };
  const Case cases[] = {
      {"8:30", 8 * 60 + 30},
      {"08:30", 8 * 60 + 30},
      {" 8:30 ", 8 * 60 + 30},
      {"0:00", 0},
      {"00:00", 0},
      {"23:30", 23 * 60 + 30},
      {"8:30:00", 8 * 60 + 30},
      {"8:30 PM", 20 * 60 + 30},
      {"8:30pm", 20 * 60 + 30},
      {"12:00 AM", 0},
      {"12:15 PM", 12 * 60 + 15},
      // Seconds other than zero, or a date, never equal a whole minute.
      {"8:30:15", std::nullopt},
      {"12/14/2026 8:30", std::nullopt},
      {"2026-12-14 08:30", std::nullopt},
      {"8:30 12/14/2026", std::nullopt},
      // Not a time at all.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"8", std::nullopt},
      {"8:", std::nullopt},
      {":30", std::nullopt},
      {"24:00", std::nullopt},
      {"8:60", std::nullopt},
      {"13:00 PM", std::nullopt},
      {"0:30 AM", std::nullopt},
      {"8.30", std::nullopt},
      {"830", std::nullopt},
      {"half past eight", std::nullopt},
      {"8:30 tomorrow", std::nullopt},
      {"-8:30", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseTimeOfDay(c.text), c.minutes);
  }
}

// The day flag at now's wDayOfWeek must be exactly "1", so "x", "2" or a missing flag fails. The
// stored time must parse and equal now's hour and minute, and now's seconds are ignored.
TEST(ScheduleCheck, MatchesTheWeekdayFlagAndTheMinute) {
  struct Case {
    const char* name;
    const char* days;
    const char* time;
    SYSTEMTIME now;
    bool matches;
  };
  const Case cases[] = {
      {"Monday at 8:30", "0100000", "8:30", At(8, 30), true},
      {"a leading zero is the same time", "0100000", "08:30", At(8, 30, 45), true},
      {"seconds of now are dropped", "0100000", "8:30", At(8, 30, 59), true},
      {"Sunday is the first flag", "1000000", "8:30", At(8, 30, 0, 0), true},
      {"Saturday is the last flag", "0000001", "8:30", At(8, 30, 0, 6), true},
      {"every day", "1111111", "23:30", At(23, 30, 0, 3), true},
      {"another day", "0100000", "8:30", At(8, 30, 0, 2), false},
      {"the minute before", "0100000", "8:30", At(8, 29, 59), false},
      {"the minute after", "0100000", "8:30", At(8, 31), false},
      {"the same minute in the afternoon", "0100000", "8:30", At(20, 30), false},
      {"no day set", "0000000", "8:30", At(8, 30), false},
      {"empty time", "1111111", "", At(0, 0), false},
      {"malformed time", "1111111", "8h30", At(8, 30), false},
      {"time with seconds", "1111111", "8:30:10", At(8, 30, 10), false},
      {"time with a date", "1111111", "12/14/2026 8:30", At(8, 30), false},
      {"day flag not a number", "0x00000", "8:30", At(8, 30), false},
      {"day flag another number", "0200000", "8:30", At(8, 30), false},
      {"short day string, missing flag", "11", "8:30", At(8, 30, 0, 3), false},
      {"short day string, present flag", "01", "8:30", At(8, 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScheduleMatches(Make(c.days, c.time), c.now), c.matches);
  }
}

// Fires is true on the first check inside a matching minute and false for later checks in that
// minute. The same clock minute on the next day counts as a new minute. A schedule changed to 9:00
// fires at 9:00.
TEST(ScheduleCheck, FiresOncePerMatchingMinute) {
  const Schedule schedule = Make("1111111", "8:30");
  ScheduleCheck check;
  EXPECT_FALSE(check.Fires(schedule, At(8, 29, 50)));
  EXPECT_TRUE(check.Fires(schedule, At(8, 30, 5)));
  // The second tick of the minute, after a pass that took under 30 seconds.
  EXPECT_FALSE(check.Fires(schedule, At(8, 30, 35)));
  EXPECT_FALSE(check.Fires(schedule, At(8, 31, 5)));
  // The same minute of the next day is another minute.
  EXPECT_TRUE(check.Fires(schedule, At(8, 30, 5, 2, 15)));
  EXPECT_FALSE(check.Fires(schedule, At(8, 30, 35, 2, 15)));

  // A schedule changed to another time fires at its own minute.
  const Schedule later = Make("1111111", "9:00");
  EXPECT_TRUE(check.Fires(later, At(9, 0, 1, 2, 15)));
}

// CleanDays gives one string per character. An empty value or a missing file gives seven "0"
// strings and an empty time. "101" fills three days and leaves the other four empty. CleanTime is
// kept as written, even when it is not a time.
TEST(ScheduleCheck, LoadReadsDaysOneCharacterEachAndAnEmptyValueAsNoDays) {
  testing_support::ScratchFolder folder;
  const std::string settings = folder / "prisd.dat";
  struct Case {
    const char* file;
    std::array<std::string, 7> days;
    const char* time;
  };
  const Case cases[] = {
      {"[Options]\r\nCleanDays=0100001\r\nCleanTime=8:30\r\n",
       {"0", "1", "0", "0", "0", "0", "1"},
       "8:30"},
      {"[Options]\r\nCleanDays=\r\n", {"0", "0", "0", "0", "0", "0", "0"}, ""},
      {"", {"0", "0", "0", "0", "0", "0", "0"}, ""},
      {"[Options]\r\nCleanDays=101\r\nCleanTime=junk\r\n", {"1", "0", "1", "", "", "", ""}, "junk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::WriteFile(settings, c.file);
    const Schedule schedule = options::LoadSchedule(settings);
    EXPECT_EQ(schedule.days, c.days);
    EXPECT_EQ(schedule.time, c.time);
  }
}

}  // namespace
