// The browser tracks and definitions that clean inside databases instead of
// deleting them: Firefox's history (bookmarks kept), and the cookies of
// Firefox and the Chromium family when sites to keep are listed.
#pragma once

#include "definitions/entry.h"
#include "definitions/variables.h"
#include "engine/pass_types.h"

namespace engine {

// Firefox's "Address Bar History" and "History Files".
void CleanFirefoxHistory(TrackRun& run);
// "Firefox Cookies", "Chrome Cookies": with no site to keep, the stores are
// deleted as before; with some, only the other hosts' rows go.
void CleanFirefoxCookies(TrackRun& run);
void CleanChromeCookies(TrackRun& run);

// A definition's DatabaseKeys: in each folder the key's path stands for
// (wildcard segments matching real folders only), the named file, its folder
// judged by the protected-path rule as a FileKey's is for a file named in
// it. FIREFOX_HISTORY takes the history rows out; COOKIES the rows of sites
// not kept, or, with no site to keep, deletes the file with its -wal, -shm
// and -journal files like a FileKey. A file the entry's exclusions spare is
// left alone; a refused key is reported as "refused: <key> (<reason>)"; a
// database that cannot be trusted makes the row "Not cleaned: ...".
void RunDatabaseKeys(TrackRun& run, const definitions::Entry& entry,
                     const definitions::Folders& folders);

}  // namespace engine
