/*
 * Maps catalogue sections and entry names to the known browsers below, and decides once per
 * browser in each pass whether that browser's entries may run. BrowserOfSection or BrowserOfEntry
 * picks the browser. BrowserMayBeCleaned then checks the browser's processes, may ask through
 * AskAndClose, and stores the verdict by browser name in the pass state. Later entries of the same
 * browser reuse that verdict.
 */
#include "engine/running_browsers.h"

#include "platform/processes.h"
#include "platform/prompter.h"
#include "platform/text.h"
#include "primitives/allerase.h"

namespace engine {
namespace {

// Several browsers share an image name: Chrome and Chromium both run chrome.exe, and Opera and
// Opera GX both run opera.exe. So a running Chromium also counts as a running Chrome.
const KnownBrowser kFirefox{"Firefox", {"firefox.exe"}};
const KnownBrowser kChrome{"Google Chrome", {"chrome.exe"}};
const KnownBrowser kOpera{"Opera", {"opera.exe"}};

// Every browser and chat program Murvane's own entries clean.
const KnownBrowser kBrowsers[] = {
    kFirefox,
    kChrome,
    kOpera,
    {"Opera GX", {"opera.exe"}},
    {"Microsoft Edge", {"msedge.exe"}},
    {"Brave", {"brave.exe"}},
    {"Vivaldi", {"vivaldi.exe"}},
    {"Chromium", {"chrome.exe"}},
    {"Waterfox", {"waterfox.exe"}},
    {"LibreWolf", {"librewolf.exe"}},
    {"Floorp", {"floorp.exe"}},
    {"Thunderbird", {"thunderbird.exe"}},
    {"Netscape", {"netscape.exe", "navigator.exe"}},
    {"Mozilla", {"seamonkey.exe", "mozilla.exe"}},
    {"Maxthon", {"maxthon.exe"}},
    {"Safari", {"safari.exe"}},
    {"Microsoft Teams", {"ms-teams.exe", "teams.exe"}},
    {"Slack", {"slack.exe"}},
    {"Discord", {"discord.exe"}},
    {"Zoom", {"zoom.exe"}},
};

struct SectionBrowser {
  const char* section;
  const char* browser;
};

// Section names compare without case, and each one maps to a name that FindByName looks up in
// kBrowsers; Opera's section maps to plain Opera, not Opera GX.
constexpr SectionBrowser kSections[] = {
    {"FIREFOX", "Firefox"}, {"Opera", "Opera"},     {"Netscape", "Netscape"},
    {"Mozilla", "Mozilla"}, {"Maxthon", "Maxthon"}, {"Chrome", "Google Chrome"},
    {"Safari", "Safari"},
};

const KnownBrowser* FindByName(std::string_view name) {
  for (const KnownBrowser& browser : kBrowsers) {
    if (platform::EqualsNoCase(browser.name, name)) return &browser;
  }
  return nullptr;
}

// True as soon as any one image has a process; for example, Netscape counts as running when either
// netscape.exe or navigator.exe does.
bool IsRunning(const KnownBrowser& browser) {
  for (const char* image : browser.images) {
    if (platform::IsProcessRunning(image)) return true;
  }
  return false;
}

// Asks, and closes the browser when the user says so.
bool AskAndClose(TrackRun& run, const KnownBrowser& browser) {
  // This result becomes the stored verdict: any answer but Yes, or a false result from
  // CloseProcessWindows, leaves the browser skipped for the rest of the pass.
  const int answer = platform::ShowMessage(run.environment().owner,
                                           CloseBrowserQuestion(browser.name), "Murvane",
                                           MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return false;
  return platform::CloseProcessWindows({browser.images.begin(), browser.images.end()},
                                       kCloseBrowserWaitMs);
}

}  // namespace

std::string CloseBrowserQuestion(const std::string& browser) {
  return "Close " + browser + " so Murvane can clean it?";
}

std::string SkippedStatus(const std::string& browser) {
  return "Skipped: " + browser + " is running";
}

const KnownBrowser* BrowserOfSection(std::string_view section) {
  for (const SectionBrowser& entry : kSections) {
    if (platform::EqualsNoCase(entry.section, section)) return FindByName(entry.browser);
  }
  return nullptr;
}

const KnownBrowser* BrowserOfEntry(std::string_view entryName) {
  const KnownBrowser* best = nullptr;
  size_t bestLength = 0;
  for (const KnownBrowser& browser : kBrowsers) {
    const std::string_view name = browser.name;
    // Only a strictly longer name can replace the best match so far. For "Opera GX Cache", Opera
    // matches first with length 5, then Opera GX replaces it with length 8.
    if (name.size() <= bestLength || entryName.size() < name.size()) continue;
    if (!platform::EqualsNoCase(entryName.substr(0, name.size()), name)) continue;
    // A whole word: "Opera GX Cache" is Opera GX's, "Operator" nobody's.
    if (entryName.size() > name.size() && entryName[name.size()] != ' ') continue;
    best = &browser;
    bestLength = name.size();
  }
  return best;
}

bool BrowserMayBeCleaned(TrackRun& run, const KnownBrowser* browser) {
  if (!browser) return true;
  try {
    auto& verdicts = run.state().browserVerdicts;
    // A stored verdict is reused even when it is false, so the user is not asked again about that
    // browser name.
    auto known = verdicts.find(browser->name);
    bool mayClean;
    if (known != verdicts.end()) {
      mayClean = known->second;
    } else {
      // A running browser is offered for closing only outside a preview and when the environment
      // allows asking; otherwise it is skipped.
      mayClean = !IsRunning(*browser) ||
                 (!run.preview() && run.environment().askToCloseBrowsers && AskAndClose(run, *browser));
      verdicts[browser->name] = mayClean;
    }
    if (mayClean) return true;
    run.SetFinalStatus(SkippedStatus(browser->name));
    if (run.preview()) allerase::ReportPreviewAction(SkippedStatus(browser->name));
    return false;
  } catch (...) {
    return true;
  }
}

}  // namespace engine
