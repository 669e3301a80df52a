#include "engine/ie_procedures.h"

#include <algorithm>
#include <vector>

#include "engine/environment.h"
#include "engine/internet_options.h"
#include "keeplists/cookie_keep_list.h"
#include "keeplists/url_history.h"
#include "keeplists/url_keep_list.h"
#include "platform/com.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/list_file.h"
#include "primitives/regfun.h"

namespace engine {
namespace {

void ReportRefusal(TrackRun& run, const std::string& text) {
  if (Previewing(run)) allerase::ReportPreviewAction(text);
}

}  // namespace

std::string IeUserShellFolder(const std::string& valueName) {
  const std::string folder = ReadUserShellFolder(valueName);
  return folder == regfun::kReadFailed ? std::string() : folder;
}

void ClearTypedAddresses(TrackRun& run) {
  // The keep list is read before the key goes: if it cannot be read, the
  // addresses the user chose to keep would be lost with the key.
  const keeplists::UrlKeepEntries kept =
      keeplists::LoadUrlKeepList(run.environment().programFolder);
  if (!kept.readable) {
    ReportRefusal(run, "Leave the typed addresses alone: the keep list " +
                           keeplists::UrlKeepFile(run.environment().programFolder) +
                           " cannot be read");
    return;
  }
  // The key comes back at once, with the kept addresses: only what does not
  // come back counts as gone.
  const int deleted = allerase::DeleteRegKey(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey);
  const int restored = 1 + static_cast<int>(kept.entries.size());
  if (deleted > restored) run.AddRegistry(deleted - restored);
  if (Previewing(run)) {
    if (kept.entries.empty()) return;
    std::string text = std::string("Write the kept typed addresses back to ") + kTypedUrlsKey + ":";
    for (size_t i = 0; i < kept.entries.size(); ++i) {
      text += (i ? ", url" : " url") + std::to_string(i + 1) + "=" + kept.entries[i];
    }
    allerase::ReportPreviewAction(text);
    return;
  }
  regfun::CreateRegKey(kTypedUrlsKey);
  for (size_t i = 0; i < kept.entries.size(); ++i) {
    regfun::WriteRegString(kTypedUrlsKey, "url" + std::to_string(i + 1), kept.entries[i]);
  }
}

void SweepCookies(TrackRun& run, const std::string& cookieFolder) {
  if (cookieFolder.empty()) return;
  if (allerase::IsProtectedFolder(cookieFolder)) {
    ReportRefusal(run, "Leave " + cookieFolder + " alone: it is a protected folder");
    return;
  }
  const std::string keepFile = keeplists::CookieKeepFile(run.environment().programFolder);
  const listfile::Lines kept = listfile::Read(keepFile);
  if (!kept.readable) {
    ReportRefusal(run, "Leave the cookies alone: the keep list " + keepFile + " cannot be read");
    return;
  }
  const bool previewing = Previewing(run);
  for (const keeplists::CookieFile& file : keeplists::ListCookieFolder(cookieFolder)) {
    // Attributes are never changed through a link: that could change its target.
    if ((file.attributes & FILE_ATTRIBUTE_HIDDEN) &&
        !(file.attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !previewing) {
      allerase::ClearHiddenAttribute(file.path);
    }
    // Lines are compared as stored, letter case included.
    if (std::find(kept.lines.begin(), kept.lines.end(), file.path) != kept.lines.end()) continue;
    run.AddBytes(allerase::DeleteSingleFile(file.path));
    platform::YieldToMessages();
  }
}

void ClearUrlHistory(TrackRun& run) {
  if (Previewing(run)) {
    allerase::ReportPreviewAction("Clear Internet Explorer's URL history");
    return;
  }
  if (run.environment().clearUrlHistory) {
    run.environment().clearUrlHistory();
    return;
  }
  platform::ComScope com;
  keeplists::CURLHistory history;
  history.Clear();
}

void EmptyNamedFolder(TrackRun& run, const std::string& folder, const std::string& which) {
  if (folder.empty()) return;
  // Users do point their download folder at their profile or a whole drive:
  // the rule then refuses, and a preview says so.
  run.AddBytes(allerase::EmptyUserFolder(folder, which));
}

}  // namespace engine
