#include "platform/locale_text.h"

namespace platform {

std::string LocalDateTimeText(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME time;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &time)) return {};
  char date[80] = {};
  char clock[80] = {};
  if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof(date)) ||
      !GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, sizeof(clock))) {
    return {};
  }
  return std::string(date) + " " + clock;
}

std::string DecimalSeparator() {
  char separator[8] = {};
  if (!GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof(separator)) ||
      separator[0] == '\0') {
    return ".";
  }
  return separator;
}

}  // namespace platform
