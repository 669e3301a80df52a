// The profile-browser tracks, run through whole passes on a user profile that
// holds the folders of every such browser, with files of similar names next
// to the ones a track means.
#include <gtest/gtest.h>

#include "platform/win.h"
#include "support/scoped_registry.h"
#include "support/track_profile.h"

namespace {

using testing_support::AllGone;
using testing_support::CollectingSink;
using testing_support::PassResult;
using testing_support::SizeOf;
using testing_support::TrackCase;
using testing_support::UserProfile;

// Rows that set no progress of their own use this value; the single-track test then expects the
// last progress an earlier row set, carried forward through the list.
constexpr int kNone = engine::kNoProgress;
// Only the start of a row's status is compared in the all-tracks pass, so this prefix also matches
// the full text that lists both places.sqlite files.
constexpr const char* kNotADatabase = "Not cleaned: ";

// Paths are relative to the profile root; the Roaming and Local trees split what each browser
// keeps, and tracks look in one or the other.
const std::string kFirefox = "Roaming\\Mozilla\\Firefox\\Profiles\\";
const std::string kFirefoxLocal = "Local\\Mozilla\\Firefox\\Profiles\\";
// Two Firefox profiles, so every Firefox track must find its file in both of them.
const std::string kFox1 = kFirefox + "a1b2c3.default\\";
const std::string kFox2 = kFirefox + "x9y8z7.work\\";
// The two profiles' cache folders differ in letter case ("Cache" and "cache"), and the cache
// track's list expects both, so the name must match either way.
const std::string kFoxCache1 = kFirefoxLocal + "a1b2c3.default\\Cache";
const std::string kFoxCache2 = kFirefoxLocal + "x9y8z7.work\\cache";
const std::string kOpera = "Roaming\\Opera\\Opera\\";
const std::string kOperaLocal = "Local\\Opera\\Opera\\";
// NSB, Navigator and the Mozilla suite share file names; the Netscape tracks take NSB's and turn
// to Navigator's only when NSB is absent.
const std::string kNsb = "Roaming\\Netscape\\NSB\\Profiles\\default\\ab12.slt\\";
const std::string kNavigator = "Roaming\\Netscape\\Navigator\\Profiles\\default\\cd34.slt\\";
const std::string kMozilla = "Roaming\\Mozilla\\Profiles\\default\\ef56.slt\\";
// Maxthon sits outside Roaming and Local; the tracks reach it only through the install location
// written under kMaxthonUninstall.
const std::string kMaxthon = "Maxthon2\\";
// The tracks erase single sections of this INI file as well as the whole file, and the expected
// lists name a section as this path followed by "[Section]".
const std::string kMaxthonConfig = kMaxthon + "SharedAccount\\Config\\Config.ini";
const std::string kMaxthonData = kMaxthon + "SharedAccount\\Data\\";
const std::string kMaxthonDownloads = kMaxthon + "SharedAccount\\Downloads";
const std::string kChrome = "Local\\Google\\Chrome\\User Data\\Default\\";
const std::string kSafari = "Roaming\\Apple Computer\\Safari\\";
const std::string kSafariLocal = "Local\\Apple Computer\\Safari\\";

// Every profile claims this key, including the empty profile in the no-browser test.
constexpr const char* kMaxthonUninstall =
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Maxthon2";

// Both flags default to true, so BuildBrowserProfile(profile) builds the full profile; tests turn
// one off with a designated initializer.
struct ProfileOptions {
  bool nsb = true;                // Netscape's NSB profiles beside Navigator's
  bool maxthonRegistered = true;  // Maxthon's install location in the registry
};

// Every browser of this family as a user of it would leave it.
void BuildBrowserProfile(UserProfile& profile, ProfileOptions options = {}) {
  // Firefox: two profiles; the look-alikes next to the real files must stay.
  profile.AddFiles(kFox1, {"places.sqlite", "cookies.sqlite", "downloads.sqlite", "key3.db",
                           "places.sqlite-journal", "cookies.sqlite.bak", "prefs.js"});
  // "Places.sqlite" in a subfolder is a look-alike that no track erases: the bookmarks track lists
  // only the two top-level places.sqlite files.
  profile.AddFiles(kFox1 + "bookmarkbackups", {"Places.sqlite", "bookmarks-2009-05-01.json"});
  profile.AddFiles(kFox1 + "cache", {"stale.bin"});  // roaming: the cache track looks locally
  // The second profile has no cache files under Roaming, and its local cache folder is kFoxCache2.
  profile.AddFiles(kFox2, {"places.sqlite", "cookies.sqlite", "downloads.sqlite", "key3.db"});
  // These files sit above the Profiles folder, and the Cookies track must leave them.
  profile.AddFiles("Roaming\\Mozilla\\Firefox", {"cookies.sqlite", "profiles.ini"});
  // The folder is added on its own because the cache track's list expects the folder itself gone,
  // not only the files in it.
  profile.AddFolder(kFoxCache1);
  profile.AddFiles(kFoxCache1, {"_CACHE_MAP_", "_CACHE_001_"});
  // The file two levels down is expected gone, which shows the cache track goes through nested
  // subfolders.
  profile.AddFiles(kFoxCache1 + "\\0\\A1", {"entry1"});
  // cache2 and startupCache sit beside the cache folder and are in no track's list, so they must
  // stay.
  profile.AddFolder(kFirefoxLocal + "a1b2c3.default\\cache2");
  profile.AddFiles(kFirefoxLocal + "a1b2c3.default\\cache2\\entries", {"e1"});
  profile.AddFiles(kFirefoxLocal + "a1b2c3.default\\startupCache", {"startupCache.4.little"});
  profile.AddFolder(kFoxCache2);
  profile.AddFiles(kFoxCache2, {"_CACHE_MAP_"});
  // OfflineCache is in no expected list, so the second profile keeps it.
  profile.AddFiles(kFirefoxLocal + "x9y8z7.work\\OfflineCache", {"index.sqlite"});

  // Opera: sessions folders at two depths; a roaming "cache" the cache track
  // must not take; local copies of roaming names.
  profile.AddFiles(kOpera,
                   {"typed_history.xml", "cookies4.dat", "global_history.dat", "download.dat",
                    "bookmarks.adr", "wand.dat", "operaprefs.ini", "opera6.adr"});
  // The Sessions track takes this folder and the one under profile, together with everything below
  // them, including the old subfolder.
  profile.AddFolder(kOpera + "sessions");
  profile.AddFiles(kOpera + "sessions", {"autosave.win", "autosave.win.bak"});
  profile.AddFiles(kOpera + "sessions\\old", {"x.win"});
  profile.AddFolder(kOpera + "profile\\sessions");
  profile.AddFiles(kOpera + "profile\\sessions", {"s.win"});
  // This roaming cache must stay, because the Opera cache track's list names only the local cache
  // folder.
  profile.AddFiles(kOpera + "cache", {"rc.dat"});
  // The local cache folder, its file and its nested g_0001 file are all in the cache track's list.
  profile.AddFolder(kOperaLocal + "cache");
  profile.AddFiles(kOperaLocal + "cache", {"opr00001.tmp"});
  profile.AddFiles(kOperaLocal + "cache\\g_0001", {"opr00002.tmp"});
  // The Images track erases the thumbnails folder with its file; icons beside it stay.
  profile.AddFolder(kOperaLocal + "thumbnails");
  profile.AddFiles(kOperaLocal + "thumbnails", {"t1.png"});
  // The local copy of typed_history.xml stays; the Address track takes only the roaming one.
  profile.AddFiles(kOperaLocal, {"typed_history.xml"});
  profile.AddFiles(kOperaLocal + "icons", {"i.ico"});

  // Netscape: the same files under NSB and Navigator.
  if (options.nsb) {
    // The first seven names here map to NSB's tracks, and prefs.js is in no list. localstore.rdf
    // goes with the Cache track, not with a track of its own.
    profile.AddFiles(kNsb, {"history.dat", "cookies.txt", "localstore.rdf", "downloads.rdf",
                            "bookmarks.html", "signons2.txt", "signons.txt", "prefs.js"});
    profile.AddFolder(kNsb + "Cache");
    profile.AddFiles(kNsb + "Cache", {"c1"});
    profile.AddFiles(kNsb + "Cache\\sub", {"c2"});
    // history.dat one level above the NSB profile folder is a look-alike that both history-reading
    // tracks must leave.
    profile.AddFiles("Roaming\\Netscape\\NSB", {"history.dat"});
  }
  // With NSB present, none of Navigator's files is in an expected list; the fallback test turns
  // NSB off and expects these files erased instead.
  profile.AddFiles(kNavigator, {"history.dat", "cookies.txt", "localstore.rdf", "downloads.rdf",
                                "bookmarks.html", "signons2.txt", "signons.txt", "prefs.js"});
  profile.AddFolder(kNavigator + "Cache");
  profile.AddFiles(kNavigator + "Cache", {"c1"});

  // The Mozilla suite.
  profile.AddFiles(kMozilla, {"history.dat", "cookies.txt", "localstore.rdf", "prefs.js"});
  // As with Netscape, the Mozilla cache track takes localstore.rdf along with the Cache folder.
  profile.AddFolder(kMozilla + "Cache");
  profile.AddFiles(kMozilla + "Cache", {"_CACHE_MAP_"});
  profile.AddFiles(kMozilla + "chrome", {"userChrome.css"});

  // Maxthon, installed in the scratch folder.
  profile.ClaimKey(kMaxthonUninstall);
  if (options.maxthonRegistered) {
    // Two trailing spaces follow the path; the Maxthon tracks still erase under Maxthon2, so the
    // location must be used with them trimmed.
    testing_support::SetRegString(kMaxthonUninstall, "InstallLocation",
                                  profile.Path("Maxthon2") + "  ");
  }
  // Both sections are tracked items, and TrackFile also makes the whole file an item that the
  // pages and settings tracks expect gone.
  profile.AddIniSection(kMaxthonConfig, "TypedUrls");
  profile.AddIniSection(kMaxthonConfig, "General");
  profile.TrackFile(kMaxthonConfig);
  // Favorite.dat is in no list and stays; Dynamic.ini goes with the pages track, and the other
  // three go with the groups track.
  profile.AddFiles(kMaxthonData, {"Dynamic.ini", "history2.dat", "LastSession.ini",
                                  "TmpSession.ini", "Favorite.dat"});
  // The Backup copy of history2.dat is a look-alike one level down, and the groups track must
  // leave it.
  profile.AddFiles(kMaxthonData + "Backup", {"history2.dat"});
  // The folder track empties Downloads, including its music subfolder, while the Downloads folder
  // itself is still present afterwards.
  profile.AddFolder(kMaxthonDownloads);
  profile.AddFiles(kMaxthonDownloads, {"setup.exe"});
  profile.AddFolder(kMaxthonDownloads + "\\music");
  profile.AddFiles(kMaxthonDownloads + "\\music", {"song.mp3"});
  // Maxthon.exe in the install folder is in no list.
  profile.AddFiles(kMaxthon, {"Maxthon.exe"});

  // Chrome: a History file in a subfolder of Default too; another profile
  // beside Default.
  profile.AddFiles(kChrome, {"History", "Cookies", "Web Data", "Current Session", "Last Session",
                             "Top Sites", "History-journal", "Cookies-journal", "Bookmarks",
                             "History Provider Cache", "Preferences"});
  // This History file inside an extension folder is in chromeHistory, so both the download and
  // History tracks take it together with the one in Default.
  profile.AddFiles(kChrome + "Extensions\\abcdef\\1.0", {"History"});
  // The Cache folder and its subfolder are added as items so that they count as unexpected if the
  // Cache track removes them; only the files are in its list.
  profile.AddFolder(kChrome + "Cache");
  profile.AddFiles(kChrome + "Cache", {"data_0", "data_1", "index"});
  profile.AddFolder(kChrome + "Cache\\sub");
  profile.AddFiles(kChrome + "Cache\\sub", {"f_000001"});
  // A second profile and Local State beside Default are in no list; the Chrome tracks read Default
  // only.
  profile.AddFiles("Local\\Google\\Chrome\\User Data\\Profile 1", {"History", "Cookies"});
  profile.AddFiles("Local\\Google\\Chrome\\User Data", {"Local State"});

  // Safari: subfolders of the single folders its tracks clean.
  profile.AddFiles(kSafari, {"History.plist", "LastSession.plist", "TopSites.plist",
                             "Downloads.plist", "Form Values.plist", "Bookmarks.plist"});
  // The Cookies track takes only the Cookies.plist directly in Cookies; the one in Old stays.
  profile.AddFiles(kSafari + "Cookies", {"Cookies.plist"});
  profile.AddFiles(kSafari + "Cookies\\Old", {"Cookies.plist"});
  // The Autocomplete track takes keychain.plist from this subfolder.
  profile.AddFiles(kSafari + "Preferences", {"keychain.plist"});
  // The Backup History.plist stays.
  profile.AddFiles(kSafari + "Backup", {"History.plist"});
  // Only com.apple.Safari.plist is taken, by the RecentSearches track; the other plist in
  // Preferences stays.
  profile.AddFiles("Roaming\\Apple Computer\\Preferences",
                   {"com.apple.Safari.plist", "com.apple.other.plist"});
  profile.AddFiles(kSafariLocal, {"Cache.db", "WebpageIcons.db"});
  // The History and Images tracks take the files directly in their folders; the 2009 and old
  // subfolders keep theirs.
  profile.AddFiles(kSafariLocal + "History", {"h1.plist", "h2.plist"});
  profile.AddFiles(kSafariLocal + "History\\2009", {"h3.plist"});
  profile.AddFiles(kSafariLocal + "Webpage Previews", {"p1.png", "p2.png"});
  profile.AddFiles(kSafariLocal + "Webpage Previews\\old", {"p3.png"});
}

// Every track of the family in pass order, with what it erases from the
// profile above.
std::vector<TrackCase> BrowserCases() {
  // The places.sqlite files of both profiles, erased only by the bookmarks track; the two history
  // tracks leave them and report why.
  const std::vector<std::string> places = {kFox1 + "places.sqlite", kFox2 + "places.sqlite"};
  // The whole file plus both of its sections; for example, the settings track expects all three
  // items gone.
  const std::vector<std::string> configIni = {kMaxthonConfig, kMaxthonConfig + "[TypedUrls]",
                                              kMaxthonConfig + "[General]"};
  // Takes the first list by value and appends the second, so it returns a new list without
  // touching either constant.
  auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Shared by the Chrome download and History tracks, which erase the same two files.
  const std::vector<std::string> chromeHistory = {kChrome + "History",
                                                  kChrome + "Extensions\\abcdef\\1.0\\History"};
  // Each entry holds the section and key selected, the row caption, the progress the row sets
  // (kNone for none), the items it erases, and an optional status prefix that replaces "Done".
  return {
      // History comes out of places.sqlite row by row; these look-alikes are
      // no databases and stay, and the row says so.
      {"FIREFOX", "Address", "Firefox Address Bar History", 12, {}, kNotADatabase},
      {"FIREFOX",
       "Cookies",
       "Firefox Cookies",
       12,
       {kFox1 + "cookies.sqlite", kFox2 + "cookies.sqlite"}},
      {"FIREFOX",
       "cache",
       "Firefox Cache",
       13,
       {kFoxCache1, kFoxCache1 + "\\_CACHE_MAP_", kFoxCache1 + "\\_CACHE_001_",
        kFoxCache1 + "\\0\\A1\\entry1", kFoxCache2, kFoxCache2 + "\\_CACHE_MAP_"}},
      {"FIREFOX", "History", "Firefox History Files", 14, {}, kNotADatabase},
      {"FIREFOX",
       "Download",
       "Firefox Download Manager History",
       15,
       {kFox1 + "downloads.sqlite", kFox2 + "downloads.sqlite"}},
      {"FIREFOX", "bookmarks", "Firefox Bookmarks Files", 15, places},
      {"FIREFOX",
       "passwords",
       "Firefox Saved Passwords",
       kNone,
       {kFox1 + "key3.db", kFox2 + "key3.db"}},

      {"Opera", "Address", "Opera Address Bar History", 16, {kOpera + "typed_history.xml"}},
      {"Opera", "Cookies", "Opera Cookies", 17, {kOpera + "cookies4.dat"}},
      {"Opera",
       "cache",
       "Opera Cache",
       18,
       {kOperaLocal + "cache", kOperaLocal + "cache\\opr00001.tmp",
        kOperaLocal + "cache\\g_0001\\opr00002.tmp"}},
      {"Opera", "History", "Opera History Files", 19, {kOpera + "global_history.dat"}},
      {"Opera", "downloads", "Opera Download History", kNone, {kOpera + "download.dat"}},
      {"Opera",
       "Sessions",
       "Opera Sessions Files",
       kNone,
       {kOpera + "sessions", kOpera + "sessions\\autosave.win",
        kOpera + "sessions\\autosave.win.bak", kOpera + "sessions\\old\\x.win",
        kOpera + "profile\\sessions", kOpera + "profile\\sessions\\s.win"}},
      {"Opera",
       "Images",
       "Opera Site Image Files",
       kNone,
       {kOperaLocal + "thumbnails", kOperaLocal + "thumbnails\\t1.png"}},
      {"Opera", "Bookmarks", "Opera Bookmarks", kNone, {kOpera + "bookmarks.adr"}},
      {"Opera", "Passwords", "Opera Passwords", kNone, {kOpera + "wand.dat"}},

      {"Netscape", "Location", "Netscape Address Bar History", 20, {kNsb + "history.dat"}},
      {"Netscape", "Cookies", "Netscape Cookies", 21, {kNsb + "cookies.txt"}},
      {"Netscape",
       "Cache",
       "Netscape Cache",
       22,
       {kNsb + "Cache", kNsb + "Cache\\c1", kNsb + "Cache\\sub\\c2", kNsb + "localstore.rdf"}},
      {"Netscape", "History", "Netscape History Files", 23, {kNsb + "history.dat"}},
      {"Netscape",
       "download",
       "Netscape Download Manager History",
       kNone,
       {kNsb + "downloads.rdf"}},
      {"Netscape", "bookmarks", "Netscape Bookmarks", kNone, {kNsb + "bookmarks.html"}},
      {"Netscape",
       "passwords",
       "Netscape Saved Passwords",
       kNone,
       {kNsb + "signons2.txt", kNsb + "signons.txt"}},

      {"Mozilla", "Address", "Mozilla Address Bar History", 32, {kMozilla + "history.dat"}},
      {"Mozilla", "Cookies", "Mozilla Cookies", kNone, {kMozilla + "cookies.txt"}},
      {"Mozilla",
       "cache",
       "Mozilla Cache",
       kNone,
       {kMozilla + "localstore.rdf", kMozilla + "Cache", kMozilla + "Cache\\_CACHE_MAP_"}},
      {"Mozilla", "History", "Mozilla History Files", kNone, {kMozilla + "history.dat"}},

      // The INI section goes; the file stays and nothing is counted.
      {"Maxthon", "keywords", "Maxthon Typed Urls", kNone, {kMaxthonConfig + "[TypedUrls]"}},
      {"Maxthon", "pages", "Maxthon information about open pages", kNone,
       plus({kMaxthonData + "Dynamic.ini"}, configIni)},
      {"Maxthon", "settings", "Maxthon settings", kNone, configIni},
      {"Maxthon",
       "groups",
       "Maxthon History Files",
       kNone,
       {kMaxthonData + "history2.dat", kMaxthonData + "LastSession.ini",
        kMaxthonData + "TmpSession.ini"}},
      // The folder itself is made again, empty.
      {"Maxthon",
       "folder",
       "Maxthon information about open pages",
       kNone,
       {kMaxthonDownloads + "\\setup.exe", kMaxthonDownloads + "\\music",
        kMaxthonDownloads + "\\music\\song.mp3"}},

      {"Chrome", "download", "Chrome download History", kNone, chromeHistory},
      {"Chrome", "Cookies", "Chrome Cookies", kNone, {kChrome + "Cookies"}},
      // Files only: the Cache folder and its subfolder stay.
      {"Chrome",
       "Cache",
       "Chrome Cache",
       kNone,
       {kChrome + "Cache\\data_0", kChrome + "Cache\\data_1", kChrome + "Cache\\index",
        kChrome + "Cache\\sub\\f_000001"}},
      {"Chrome", "History", "Chrome History", kNone, chromeHistory},
      {"Chrome", "Forms", "Chrome Forms Data/Saved passwords", kNone, {kChrome + "Web Data"}},
      {"Chrome",
       "Session",
       "Chrome Session",
       kNone,
       {kChrome + "Last Session", kChrome + "Current Session", kChrome + "Top Sites"}},

      {"Safari",
       "History",
       "Safari History",
       kNone,
       {kSafariLocal + "History\\h1.plist", kSafariLocal + "History\\h2.plist",
        kSafari + "History.plist"}},
      {"Safari",
       "pages",
       "Safari Information about open pages",
       kNone,
       {kSafari + "LastSession.plist", kSafari + "TopSites.plist"}},
      {"Safari",
       "Cache",
       "Safari Cache",
       kNone,
       {kSafariLocal + "Cache.db", kSafariLocal + "WebpageIcons.db"}},
      {"Safari", "Cookies", "Safari Cookies", kNone, {kSafari + "Cookies\\Cookies.plist"}},
      {"Safari", "download", "Safari Download information", kNone, {kSafari + "Downloads.plist"}},
      {"Safari",
       "Autocomplete",
       "Safari Autocomplete",
       kNone,
       {kSafari + "Form Values.plist", kSafari + "Preferences\\keychain.plist"}},
      {"Safari",
       "Images",
       "Safari Webpage Preview Images",
       kNone,
       {kSafariLocal + "Webpage Previews\\p1.png", kSafariLocal + "Webpage Previews\\p2.png"}},
      {"Safari",
       "RecentSearches",
       "Safari Recent Searches",
       kNone,
       {"Roaming\\Apple Computer\\Preferences\\com.apple.Safari.plist"}},
  };
}

// 46 entries: 7 Firefox, 9 Opera, 7 Netscape, 4 Mozilla, 5 Maxthon, 6 Chrome and 8 Safari.
TEST(ProfileBrowserTracks, EachTrackAloneErasesExactlyItsItems) {
  const std::vector<TrackCase> cases = BrowserCases();
  ASSERT_EQ(cases.size(), 46u);
  // Carries the last explicit progress forward: Firefox passwords expects 15 from the bookmarks
  // row, and Opera downloads expects 19 from Opera History.
  int standing = kNone;
  for (const TrackCase& track : cases) {
    SCOPED_TRACE(std::string(track.section) + "/" + track.key);
    if (track.progress != kNone) standing = track.progress;
    // A fresh profile for each track, so what one track erases cannot hide what another takes.
    UserProfile profile;
    BuildBrowserProfile(profile);
    testing_support::ExpectTrackAlone(profile, track, standing);
  }
}

// Runs each track against a profile with no browser folders at all, expecting no erasure and a
// plain "Done".
TEST(ProfileBrowserTracks, EachTrackAloneWithoutTheBrowserErasesNothingAndEndsDone) {
  for (const TrackCase& track : BrowserCases()) {
    SCOPED_TRACE(std::string(track.section) + "/" + track.key);
    UserProfile profile;
    // Only the Maxthon key is claimed, and nothing is written to it, so the Maxthon tracks find no
    // install location.
    profile.ClaimKey(kMaxthonUninstall);
    // A copy of the case with no items and no status override, so the expectation is a "Done" row
    // that erases nothing.
    TrackCase empty = track;
    empty.gone.clear();
    empty.status = nullptr;
    // A row with no progress of its own takes the one ProgressBefore gives for its place in the
    // pass, because no earlier row ran here to set one.
    testing_support::ExpectTrackAlone(
        profile, empty,
        track.progress != kNone ? track.progress
                                : testing_support::ProgressBefore(track.section, track.key));
  }
}

// The bytes of one section of an INI file as it stands, header included.
double SectionBytes(const UserProfile& profile, const std::string& file,
                    const std::string& section) {
  // Reads the file as it is now, so a section that a track already removed gives 0.
  const std::string text = testing_support::ReadFile(profile.Path(file));
  const size_t start = text.find("[" + section + "]");
  if (start == std::string::npos) return 0;
  // The section runs until the next '[' or the end of the text. For example, "[A]x\n[B]" gives
  // start 0 and next 5, so 5 bytes.
  const size_t next = text.find('[', start + 1);
  return static_cast<double>((next == std::string::npos ? text.size() : next) - start);
}

// All of them at once: rows in pass order, and a file that several tracks
// erase (places.sqlite, Chrome's History, Maxthon's Config.ini) is counted
// once, by the first track that finds it. Maxthon's Config.ini has lost its
// typed URLs by the time the open-pages track counts it.
TEST(ProfileBrowserTracks, AllSelectedRunInPassOrderAndCountEachFileOnce) {
  // Every track selected at once on the full profile.
  UserProfile profile;
  BuildBrowserProfile(profile);
  const std::vector<TrackCase> cases = BrowserCases();
  for (const TrackCase& track : cases) profile.Select(track.section, track.key);
  // Measured before the pass, because the keywords track removes this section before the pages
  // track counts Config.ini.
  const double typedUrls = SectionBytes(profile, kMaxthonConfig, "TypedUrls");
  // A zero here would make the byte check below prove nothing about the section.
  ASSERT_GT(typedUrls, 0);

  const PassResult result = profile.Run();

  // One row per track plus one more row after them.
  ASSERT_EQ(result.view.rows.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].key);
    EXPECT_EQ(result.view.rows[i].caption, cases[i].caption);
    // A status prefix set in the case replaces "Done", and only that many leading characters are
    // compared.
    const std::string status = cases[i].status ? cases[i].status : engine::kDone;
    EXPECT_EQ(result.view.rows[i].status.substr(0, status.size()), status);
  }
  const std::set<std::string> gone = AllGone(cases);
  // An empty list means that the tracked items missing after the pass are exactly the union of all
  // expected lists.
  EXPECT_EQ(profile.Unexpected(gone), std::vector<std::string>());
  // The union's sizes count each file once; subtracting the TypedUrls section matches Config.ini
  // being counted after that section is gone.
  EXPECT_EQ(result.outcome.totals.bytes, SizeOf(profile, gone) - typedUrls);
  // None of these tracks adds to the registry count.
  EXPECT_EQ(result.outcome.totals.registry, 0);
}

// The history tracks leave a places.sqlite that is no database as it is and
// say why; the bookmarks track deletes both profiles' files.
TEST(ProfileBrowserTracks, ThreePlacesTracksDeleteBothProfilesFilesOnlyForBookmarks) {
  UserProfile profile;
  BuildBrowserProfile(profile);
  // Address, History and bookmarks all touch places.sqlite, so they are selected together.
  for (const char* key : {"Address", "History", "bookmarks"}) profile.Select("FIREFOX", key);

  const PassResult result = profile.Run();

  // Three track rows plus the extra row.
  ASSERT_EQ(result.view.rows.size(), 4u);
  // Both history rows give the same full text, naming the two profiles' files in profile order.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(result.view.rows[i].status,
              "Not cleaned: " + profile.Path(kFox1 + "places.sqlite") +
                  ": not an SQLite database; " + profile.Path(kFox2 + "places.sqlite") +
                  ": not an SQLite database");
  }
  EXPECT_EQ(result.view.rows[2].status, engine::kDone);
  const std::vector<std::string> places = {kFox1 + "places.sqlite", kFox2 + "places.sqlite"};
  // Only the two places.sqlite files are gone, and the bytes are their sizes, counted once by the
  // bookmarks track.
  EXPECT_EQ(profile.Unexpected({places.begin(), places.end()}), std::vector<std::string>());
  EXPECT_EQ(result.outcome.totals.bytes, profile.SizeOf(places));
}

TEST(ProfileBrowserTracks, NetscapeFallsBackToNavigatorWithoutNsb) {
  UserProfile profile;
  // No NSB folder, so every Netscape track must use Navigator's profile instead.
  BuildBrowserProfile(profile, {.nsb = false});
  for (const TrackCase& track : BrowserCases()) {
    if (std::string(track.section) == "Netscape") profile.Select(track.section, track.key);
  }

  const PassResult result = profile.Run();

  // Seven Netscape tracks plus the extra row.
  EXPECT_EQ(result.view.rows.size(), 8u);
  // The union of the Netscape tracks' items, moved to Navigator: nine items, with the Cache folder
  // and localstore.rdf both taken by the Cache track.
  const std::vector<std::string> gone = {
      kNavigator + "history.dat",    kNavigator + "cookies.txt",    kNavigator + "Cache",
      kNavigator + "Cache\\c1",      kNavigator + "localstore.rdf", kNavigator + "downloads.rdf",
      kNavigator + "bookmarks.html", kNavigator + "signons2.txt",   kNavigator + "signons.txt"};
  EXPECT_EQ(profile.Unexpected({gone.begin(), gone.end()}), std::vector<std::string>());
  EXPECT_EQ(result.outcome.totals.bytes, profile.SizeOf(gone));
}

// Maxthon's flags are read as numbers; every other track wants the text "1".
TEST(ProfileBrowserTracks, MaxthonRunsOnAnyValueThatReadsAsOne) {
  // A selection value for the groups track and whether that track should run.
  struct Case {
    const char* value;  // nullptr: the key is absent
    bool runs;
  };
  // "01" and "1.0" read as the number one and run; "0", "2", empty, non-numeric and absent values
  // do not.
  const Case cases[] = {{"1", true}, {"01", true},     {"1.0", true}, {"0", false},
                        {"", false}, {nullptr, false}, {"2", false},  {"one", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? std::string("\"") + c.value + "\"" : std::string("absent"));
    UserProfile profile;
    BuildBrowserProfile(profile);
    // For the absent case the track is never selected at all.
    if (c.value) profile.Select("Maxthon", "groups", c.value);

    const PassResult result = profile.Run();

    // A run adds the groups row before the extra row; with no run only the extra row remains.
    EXPECT_EQ(result.view.rows.size(), c.runs ? 2u : 1u);
    EXPECT_EQ(profile.Present(kMaxthonData + "history2.dat"), !c.runs);
  }

  UserProfile profile;
  BuildBrowserProfile(profile);
  // The same "01" on a Chrome track does not run it, because other tracks compare the text with
  // "1".
  profile.Select("Chrome", "Cookies", "01");
  EXPECT_EQ(profile.Run().view.rows.size(), 1u);
  EXPECT_TRUE(profile.Present(kChrome + "Cookies"));
}

// Without an install location the read fails; the tracks run and show
// "Done" but erase nothing, not even below a folder named after the failure
// text relative to the current folder.
TEST(ProfileBrowserTracks, MaxthonWithoutInstallLocationErasesNothing) {
  UserProfile profile;
  // No InstallLocation value is written, so reading the Maxthon location fails.
  BuildBrowserProfile(profile, {.maxthonRegistered = false});
  // Decoy files under a folder named Error, created in the profile root, which is made the current
  // folder below.
  profile.AddFiles("Error\\SharedAccount\\Data", {"history2.dat", "Dynamic.ini"});
  profile.AddFiles("Error\\SharedAccount\\Downloads", {"setup.exe"});
  for (const char* key : {"keywords", "pages", "settings", "groups", "folder"}) {
    profile.Select("Maxthon", key);
  }
  // The current folder is changed only for this pass, so a relative path built from the failure
  // text would resolve into the profile's Error folder.
  const PassResult result = [&] {
    testing_support::ScopedCurrentDirectory current(profile.root());
    return profile.Run();
  }();
  // All five Maxthon rows show "Done" even though none of them erases anything.
  ASSERT_EQ(result.view.rows.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(result.view.rows[i].status, engine::kDone);
  // Nothing tracked is missing, the decoys included, and the byte total is zero.
  EXPECT_EQ(profile.Unexpected({}), std::vector<std::string>());
  EXPECT_EQ(result.outcome.totals.bytes, 0);
}

// A 32-bit Maxthon on 64-bit Windows registers its install location in the
// 32-bit registry view only; the tracks find it there, and take the 64-bit
// view's location when both views hold one.
TEST(ProfileBrowserTracks, MaxthonInstallLocationIsReadFromEitherRegistryView) {
  // Each case sets which registry views name which folder.
  struct Case {
    const char* name;
    bool native;  // the 64-bit view names the profile's Maxthon2 folder
    bool decoy;   // the 32-bit view names Maxthon32 instead of Maxthon2
  };
  const Case cases[] = {
      {"32-bit view only", false, false},
      {"both views: the 64-bit one wins", true, true},
  };
  // Only the five Maxthon tracks are used in this test.
  std::vector<TrackCase> maxthon;
  for (const TrackCase& track : BrowserCases()) {
    if (std::string(track.section) == "Maxthon") maxthon.push_back(track);
  }
  ASSERT_EQ(maxthon.size(), 5u);
  // Drops the "HKLM\" prefix to get the subkey under HKEY_LOCAL_MACHINE, for example
  // "SOFTWARE\...\Maxthon2".
  const std::string subkey = std::string(kMaxthonUninstall).substr(std::string("HKLM\\").size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserProfile profile;
    // No value is written by the builder; each case writes its own below.
    BuildBrowserProfile(profile, {.maxthonRegistered = false});
    // Opens the same subkey in the 32-bit registry view for this case.
    testing_support::ScopedViewKey wow(HKEY_LOCAL_MACHINE, subkey, KEY_WOW64_32KEY);
    if (c.native) {
      testing_support::SetRegString(kMaxthonUninstall, "InstallLocation", profile.Path("Maxthon2"));
    }
    // Maxthon32 files that the tracks must leave when the 64-bit view's location is taken.
    if (c.decoy) {
      profile.AddFiles("Maxthon32\\SharedAccount\\Data", {"history2.dat", "Dynamic.ini"});
      profile.AddFiles("Maxthon32\\SharedAccount\\Downloads", {"setup.exe"});
    }
    // Written with trailing spaces, as the builder writes the 64-bit value.
    wow.Set("", "InstallLocation", profile.Path(c.decoy ? "Maxthon32" : "Maxthon2") + "  ");
    for (const TrackCase& track : maxthon) profile.Select(track.section, track.key);
    const double typedUrls = SectionBytes(profile, kMaxthonConfig, "TypedUrls");

    // The preview runs before the pass and must leave every item in place.
    CollectingSink sink;
    const PassResult preview = profile.Preview(sink);
    EXPECT_EQ(profile.Unexpected({}), std::vector<std::string>());
    const PassResult pass = profile.Run();

    // The decoys are not in the expected lists, so Unexpected also catches them if the 32-bit
    // view's location was used.
    const std::set<std::string> gone = AllGone(maxthon);
    EXPECT_EQ(profile.Unexpected(gone), std::vector<std::string>());
    EXPECT_EQ(pass.outcome.totals.bytes, SizeOf(profile, gone) - typedUrls);
    // The preview must report the same byte and registry totals as the pass that follows it.
    EXPECT_EQ(preview.outcome.totals.bytes, pass.outcome.totals.bytes);
    EXPECT_EQ(preview.outcome.totals.registry, pass.outcome.totals.registry);
    // The sink must receive items from the preview.
    EXPECT_FALSE(sink.items.empty());
  }
}

// A preview lists what a pass would erase and changes nothing, and what one
// track takes is gone for the tracks after it, as in the pass (Config.ini
// counted without the section an earlier Maxthon track took out).
TEST(ProfileBrowserTracks, PreviewChangesNothingAndReportsThePassTotals) {
  const std::vector<TrackCase> selected = BrowserCases();
  UserProfile profile;
  BuildBrowserProfile(profile);
  for (const TrackCase& track : selected) profile.Select(track.section, track.key);
  const double typedUrls = SectionBytes(profile, kMaxthonConfig, "TypedUrls");

  // Receives each item the preview reports, with its bytes.
  CollectingSink sink;
  const PassResult preview = profile.Preview(sink);

  // Nothing tracked has gone, and the music folder that the folder track would take is still
  // there.
  EXPECT_EQ(profile.Unexpected({}), std::vector<std::string>());
  EXPECT_TRUE(profile.Present(kMaxthonDownloads + "\\music"));
  ASSERT_EQ(preview.view.rows.size(), selected.size() + 1);
  for (size_t i = 0; i < selected.size(); ++i) {
    EXPECT_EQ(preview.view.rows[i].caption, selected[i].caption);
  }
  // The bytes of the items reported to the sink must add up to the preview's total.
  double reported = 0;
  for (const allerase::ErasedItem& item : sink.items) reported += item.bytes;
  EXPECT_EQ(reported, preview.outcome.totals.bytes);

  // The real pass on the same, unchanged profile.
  const PassResult pass = profile.Run();

  const std::set<std::string> gone = AllGone(selected);
  EXPECT_EQ(profile.Unexpected(gone), std::vector<std::string>());
  // The same expectation as in the all-tracks pass, with the TypedUrls section counted once.
  EXPECT_EQ(pass.outcome.totals.bytes, SizeOf(profile, gone) - typedUrls);
  // Matching totals show the preview counted Config.ini without the section an earlier track would
  // remove.
  EXPECT_EQ(preview.outcome.totals.bytes, pass.outcome.totals.bytes);
  EXPECT_EQ(preview.outcome.totals.registry, pass.outcome.totals.registry);
}

}  // namespace
