// Dates and numbers as the user's locale writes them, the way the platform
// turns a date value or a number into text by default. Texts are 8-bit ANSI.
#pragma once

#include <string>

#include "platform/win.h"

namespace platform {

// A file time (UTC) in local time: the short date, a blank, the long time
// ("1/12/2011 10:15:00 AM" in the United States). Empty for a time the
// platform cannot convert.
std::string LocalDateTimeText(const FILETIME& utc);

// The locale's decimal separator ("." when the locale does not say).
std::string DecimalSeparator();

}  // namespace platform
