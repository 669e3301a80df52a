// Browser databases made by the tests: a Firefox places.sqlite with the
// current schema, and the cookie stores of both browser families.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A places.sqlite holding two bookmarks (one of a page also visited), a
// keyword, history of bookmarked and unbookmarked pages, address-bar inputs,
// annotations and origins. The file is large enough for compacting to show.
void MakeFirefoxPlaces(const std::string& path);

// Chromium's Network\Cookies (table cookies, host_key) and Firefox's
// cookies.sqlite (moz_cookies, host), one row per host given.
void MakeChromiumCookies(const std::string& path, const std::vector<std::string>& hosts);
void MakeFirefoxCookies(const std::string& path, const std::vector<std::string>& hosts);

// Runs a query on a database and returns the first column of every row.
std::vector<std::string> QueryTexts(const std::string& path, const std::string& sql);
std::int64_t QueryCount(const std::string& path, const std::string& sql);

}  // namespace testing_support
