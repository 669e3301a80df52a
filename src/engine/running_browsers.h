// Browsers that are running. A running browser holds its databases open:
// deleting its files under it fails or corrupts them, and rows deleted from
// them come back when it writes its own copy. So before a browser's entries
// run, the pass checks for its process: the window asks "Close <browser> so
// Murvane can clean it?" (Yes closes its windows as a user would and waits
// up to 10 s; No skips), the console program and previews skip at once. The
// answer holds for the rest of the pass, so a browser is asked about once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pass_types.h"

namespace engine {

struct KnownBrowser {
  const char* name;                 // as the question and the status row name it
  std::vector<const char*> images;  // its executables' file names
};

inline constexpr unsigned kCloseBrowserWaitMs = 10000;

// The question, as the window asks it.
std::string CloseBrowserQuestion(const std::string& browser);
// The status of an entry skipped for it: "Skipped: <browser> is running".
std::string SkippedStatus(const std::string& browser);

// The browser whose files a catalogue section cleans ("FIREFOX", "Chrome"),
// or nullptr for a section of no browser.
const KnownBrowser* BrowserOfSection(std::string_view section);
// The browser an entry's name begins with ("Microsoft Edge Cookies",
// "Opera GX Cache"), the longest name first; nullptr for none.
const KnownBrowser* BrowserOfEntry(std::string_view entryName);

// Whether `browser`'s entries may run now. When it runs and may not be
// closed, the current row's final status becomes SkippedStatus (a preview
// lists it under the row too) and false comes back. nullptr: true.
bool BrowserMayBeCleaned(TrackRun& run, const KnownBrowser* browser);

}  // namespace engine
