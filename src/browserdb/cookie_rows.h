// Cookies of sites to keep: the cookie store stays, the rows of every other
// host go. Chromium keeps its cookies in Network\Cookies (table cookies,
// column host_key), Firefox in cookies.sqlite (table moz_cookies, column
// host); the family is told by the tables the file holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "browserdb/database.h"

namespace browserdb {

// Whether the rows of a host stay.
using KeepsHost = std::function<bool(std::string_view host)>;

// Deletes every cookie row of a host `keeps` does not keep from the store at
// `path` (a full path). With `preview` only counts them.
DbOutcome DeleteCookiesExcept(const std::string& path, const KeepsHost& keeps, bool preview);

}  // namespace browserdb
