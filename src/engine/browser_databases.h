// The catalogue's browser tracks that clean inside databases instead of
// deleting them: Firefox's history (bookmarks kept), and the cookies of
// Firefox and Chrome when sites to keep are listed.
#pragma once

#include "engine/pass_types.h"

namespace engine {

// Firefox's "Address Bar History" and "History Files".
void CleanFirefoxHistory(TrackRun& run);
// "Firefox Cookies", "Chrome Cookies": with no site to keep, the stores are
// deleted as before; with some, only the other hosts' rows go.
void CleanFirefoxCookies(TrackRun& run);
void CleanChromeCookies(TrackRun& run);

}  // namespace engine
