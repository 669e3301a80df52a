// The Internet Explorer, AOL Explorer and MSN Explorer tracks, run through
// whole passes on a scratch profile: the user shell folders and the download
// folder point into a scratch folder (through %USERPROFILE%, which the test
// points there too), and a desktop of the test's own records every program
// the tracks would start and every key they would press.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/internet_options.h"
#include "engine/track_pass.h"
#include "platform/desktop.h"
#include "platform/text.h"
#include "support/scoped_registry.h"
#include "support/track_profile.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScopedRegValue;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using track_tests::PreviewRecorder;
using track_tests::ScopedVariable;
using Lines = std::vector<std::string>;

// These are the real current-user keys. The fixture deletes TypedURLs before and after each test.
constexpr const char* kTypedUrls = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr const char* kMain = "Software\\Microsoft\\Internet Explorer\\Main";
// Made-up, distinct handle values that the recording desktop hands out and the tests compare.
const HWND kMainWindow = reinterpret_cast<HWND>(0x5150);
const HWND kOptionsDialog = reinterpret_cast<HWND>(0x7070);
const HWND kUsersDocument = reinterpret_cast<HWND>(0x0D0C);

// Starts nothing and types nothing: records what the tracks ask for. The
// Internet Options window of the keystroke sequence "appears" at once; which
// window is active is the test's choice.
class RecordingDesktop : public platform::Desktop {
 public:
  // One Start call: the command line and the show mode the track asked for.
  struct Started {
    std::string commandLine;
    int show;
  };

  // Records every request, even when cannotStart makes it fail with process 0. Otherwise it hands
  // out ids from 400 upward and remembers the id given to the content page command, the only
  // process whose dialog FindDialog reports.
  DWORD Start(const std::string& commandLine, int show) override {
    starts.push_back({commandLine, show});
    if (cannotStart) return 0;
    const DWORD process = nextProcess++;
    if (commandLine == engine::kContentPageCommand) optionsProcess = process;
    return process;
  }
  // Process 0 never has a dialog, so a failed start can't match while optionsProcess is still 0.
  HWND FindDialog(DWORD process) override {
    return process != 0 && process == optionsProcess && dialogAppears ? kOptionsDialog : nullptr;
  }
  // The dialog is in front while optionsActive holds and fewer keys than dialogActiveForKeys have
  // been pressed. With 2, the first two presses see the dialog and the third sees the user's
  // document; a negative value keeps the dialog in front for any number of keys.
  HWND ActiveWindow() override {
    const bool dialogActive =
        dialogActiveForKeys < 0 || static_cast<int>(keys.size()) < dialogActiveForKeys;
    return optionsActive && dialogActive ? kOptionsDialog : kUsersDocument;
  }
  // Refuses, recording nothing, when the dialog isn't in front or the key is meant for another
  // process. The tests read keys to see where the track stopped.
  bool PressKey(DWORD process, WORD key) override {
    if (ActiveWindow() != kOptionsDialog || process != optionsProcess) return false;
    keys.push_back(key);
    return true;
  }
  void Activate(HWND window) override { activated.push_back(window); }
  // Pauses are only added up, so a test can check the track waited without really waiting.
  void Pause(DWORD milliseconds) override { paused += milliseconds; }

  std::vector<std::string> Commands() const {
    std::vector<std::string> lines;
    for (const auto& start : starts) lines.push_back(start.commandLine);
    return lines;
  }

  std::vector<Started> starts;
  std::vector<WORD> keys;
  std::vector<HWND> activated;
  DWORD paused = 0;
  bool cannotStart = false;
  bool dialogAppears = true;
  bool optionsActive = true;
  int dialogActiveForKeys = -1;  // the user clicks elsewhere after this many keys
  // Ids start above 0 because 0 is what a failed start returns.
  DWORD nextProcess = 400;
  DWORD optionsProcess = 0;
};

// Records every text a row shows, not only its last.
class StatusRecordingView : public testing_support::ProgressRecordingView {
 public:
  // Passes the status to the base view first, so its rows still hold the latest text, then keeps
  // the whole sequence.
  void SetRowStatus(const std::string& status) override {
    ProgressRecordingView::SetRowStatus(status);
    statuses.push_back(status);
  }
  std::vector<std::string> statuses;
};

class IeProfile : public ::testing::Test {
 protected:
  // Members are built in declaration order, not list order. First comes root, then USERPROFILE is
  // pointed at it, then the folder paths, then the registry values that point the shell and
  // download folders through %USERPROFILE%, then the recorder, and last desktop_ with it.
  IeProfile()
      : profile_("USERPROFILE", root.path().c_str()),
        cache(root / "Cache"),
        cookies(root / "Cookies"),
        favorites(root / "Favorites"),
        history(root / "History"),
        downloads(root / "Downloads"),
        program(root / "Program"),
        cacheValue_(testing_support::kUserShellFoldersSubkey, "Cache", "%USERPROFILE%\\Cache"),
        cookiesValue_(testing_support::kUserShellFoldersSubkey, "Cookies",
                      "%USERPROFILE%\\Cookies"),
        favoritesValue_(testing_support::kUserShellFoldersSubkey, "Favorites",
                        "%USERPROFILE%\\Favorites"),
        historyValue_(testing_support::kUserShellFoldersSubkey, "History",
                      "%USERPROFILE%\\History"),
        downloadValue_(kMain, "Default Download Directory", "%USERPROFILE%\\Downloads", REG_SZ),
        desktop_(desktop) {
    // Each folder exists but is empty, matching the profile that kTracks describes.
    for (const std::string* folder :
         {&cache, &cookies, &favorites, &history, &downloads, &program}) {
      testing_support::MakeFolders(*folder);
    }
    // Clears the browsers' keys before the test, and the destructor clears them after it, so no
    // test sees another's addresses or form data.
    ClearKeys();
    environment.programFolder = program;
    environment.windowsVersion = "6.1";
    environment.ieVersion = 9;
    // Counts uses of the URL history store instead of clearing a real one.
    environment.clearUrlHistory = [this] { ++historyCleared; };
  }
  ~IeProfile() override { ClearKeys(); }

  // SHDeleteKeyA removes whole subtrees; a key that is already missing leaves only an ignored
  // error code.
  static void ClearKeys() {
    SHDeleteKeyA(HKEY_CURRENT_USER, kTypedUrls);
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\IntelliForms");
    SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\MSN6");
  }

  void Select(const char* section, const char* key) {
    Inifun::WriteIniValue(program + "\\prisd.dat", section, key, "1");
  }
  // Turns on every planned track in the three browser sections this file covers, and leaves all
  // other tracks off.
  void SelectAll() {
    for (const engine::PlannedTrack& track : engine::PassPlan()) {
      const std::string section = track.section;
      if (section == "EXPLORER" || section == "AOL" || section == "MSN") {
        Select(track.section, track.key);
      }
    }
  }

  // A fresh view for every run, so rows, statuses and progress refer to this pass only.
  engine::PassOutcome Run() {
    view = StatusRecordingView();
    return engine::CleanNow(environment, view);
  }
  // An analysis whose erase items, refusals and actions go to the recorder.
  engine::PassOutcome Preview(PreviewRecorder& recorder) {
    view = StatusRecordingView();
    engine::PassRequest request;
    request.preview = true;
    request.sink = &recorder;
    return engine::CleanNow(environment, view, request);
  }

  // A file of `size` bytes.
  static void Put(const std::string& path, size_t size) { WriteFile(path, std::string(size, 'c')); }

  static void Type(const std::string& name, const std::string& url) {
    testing_support::SetRegString("HKCU\\" + std::string(kTypedUrls), name, url);
  }

  // The TypedURLs values as name=data, in name order; nullopt without the key.
  static std::optional<Lines> TypedValues() {
    // A missing key gives nullopt. An existing key with no values gives an empty list, which one
    // test relies on.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTypedUrls, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    Lines values;
    // Reads values by index until RegEnumValueA stops succeeding. The sort makes the result
    // independent of enumeration order.
    for (DWORD index = 0;; ++index) {
      char name[64];
      DWORD nameLength = sizeof(name);
      char data[512];
      DWORD size = sizeof(data);
      if (RegEnumValueA(key, index, name, &nameLength, nullptr, nullptr,
                        reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) {
        break;
      }
      values.push_back(std::string(name) + "=" + data);
    }
    RegCloseKey(key);
    std::sort(values.begin(), values.end());
    return values;
  }

  ScratchFolder root;

 private:
  ScopedVariable profile_;

 public:
  std::string cache, cookies, favorites, history, downloads, program;

 private:
  ScopedRegValue cacheValue_, cookiesValue_, favoritesValue_, historyValue_, downloadValue_;

 public:
  // Reset between runs by assignment, which keeps the object desktop_ was built with at the same
  // address.
  RecordingDesktop desktop;

 private:
  platform::ScopedDesktop desktop_;

 public:
  engine::PassEnvironment environment;
  StatusRecordingView view;
  int historyCleared = 0;
};

struct TrackCase {
  const char* section;
  const char* key;
  const char* caption;
  int progress;  // standing when the row is added
  const char* status;
};

// Internet Explorer 9 on Windows 6.1, nothing of the browsers on disk: each
// track alone shows its caption, ends with its text and counts nothing.
const TrackCase kTracks[] = {
    {"EXPLORER", "location", "IE Location Bar History", 1, "Done"},
    {"EXPLORER", "history", "IE Internet History Files", 5, "Done"},
    {"EXPLORER", "cache", "IE Internet Cache", 6, "Done"},
    {"EXPLORER", "cookies", "IE Cookies", 8, "Done"},
    {"EXPLORER", "favorites", "IE Favorites", 10, "Done"},
    {"EXPLORER", "autocomplete", "IE Autocomplete Memory", 11, "Done"},
    {"EXPLORER", "downloaded", "IE Downloaded Files(Only IE9)", 11, "Done"},
    {"EXPLORER", "downloadedhistory", "IE Downloaded History(Only IE9)", 11, "Done"},
    {"EXPLORER", "index", "IE Index.dat Files", 11, "Need to reboot your computer!"},
    {"EXPLORER", "inprivate", "IE Inprivate Filter", 11, "Done"},
    {"EXPLORER", "addons", "IE Add-ons Settings", 12, "Done"},
    {"AOL", "Address", "AOL Explorer Address Bar History", 24, "Done"},
    {"AOL", "Cookies", "AOL Explorer Cookies", 25, "Done"},
    {"AOL", "Cache", "AOL Explorer Cache", 26, "Done"},
    {"AOL", "History", "AOL Explorer History Files", 27, "Done"},
    {"MSN", "Location", "MSN Explorer Address Bar History", 28, "Done"},
    {"MSN", "Cookies", "MSN Explorer Cookies", 29, "Done"},
    {"MSN", "Cache", "MSN Explorer Cache", 30, "Done"},
    {"MSN", "History", "MSN Explorer History Files", 31, "Done"},
};

// Each iteration empties prisd.dat so that exactly one track runs, and expects two rows with the
// track's own first. The progress when that row appears must match kTracks, for instance 11 for
// the rows from IE Autocomplete to IE Inprivate Filter.
TEST_F(IeProfile, EachTrackAloneShowsItsRowAndCountsNothingOnAnEmptyProfile) {
  for (const TrackCase& track : kTracks) {
    SCOPED_TRACE(std::string(track.section) + "/" + track.key);
    WriteFile(program + "\\prisd.dat", "");
    Select(track.section, track.key);
    const engine::PassOutcome outcome = Run();
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].caption, track.caption);
    EXPECT_EQ(view.rows[0].status, track.status);
    EXPECT_EQ(view.progressAtRow[0], track.progress);
    EXPECT_EQ(outcome.totals.registry, 0);
    EXPECT_EQ(outcome.totals.bytes, 0);
  }
}

struct VersionCase {
  const char* windows;
  int ie;
  Lines commands;
  int historyCleared;  // through the URL history store
  std::vector<WORD> keys;
  const char* downloadStatus;
};

TEST_F(IeProfile, WindowsAndInternetExplorerVersionsChooseTheActions) {
  using namespace engine;
  const std::vector<WORD> formKeys(std::begin(kFormKeys), std::end(kFormKeys));
  const VersionCase cases[] = {
      {"6.1",
       9,
       {kHistoryCommand, kTemporaryFilesCommand, kFormDataCommand, kPasswordCommand,
        kAllTracksCommand, kTemporaryFilesCommand, kHistoryCommand},
       1,
       {},
       "Done"},
      {"5.1",
       9,
       {kTemporaryFilesCommand, kFormDataCommand, kPasswordCommand, kAllTracksCommand,
        kTemporaryFilesCommand, kHistoryCommand},
       2,
       {},
       "Done"},
      {"6.1",
       8,
       {kHistoryCommand, kTemporaryFilesCommand, kFormDataCommand, kPasswordCommand,
        kAllTracksCommand, kTemporaryFilesCommand, kHistoryCommand},
       1,
       {},
       "Only Support IE9."},
      {"6.1",
       6,
       {kHistoryCommand, kContentPageCommand},
       1,
       formKeys,
       "Only Support IE9."},
      {"5.1", 6, {kContentPageCommand}, 2, formKeys, "Only Support IE9."},
  };
  SelectAll();
  environment.owner = kMainWindow;
  // Each Windows and IE pair gets a fresh recorder and store count, while the selected tracks stay
  // on.
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string("Windows ") + c.windows + ", IE " + std::to_string(c.ie));
    environment.windowsVersion = c.windows;
    environment.ieVersion = c.ie;
    desktop = RecordingDesktop();
    historyCleared = 0;
    const engine::PassOutcome outcome = Run();
    EXPECT_EQ(desktop.Commands(), c.commands);
    // The content page is started hidden and every other command minimized.
    for (const auto& start : desktop.starts) {
      EXPECT_EQ(start.show, start.commandLine == kContentPageCommand ? SW_HIDE : SW_SHOWMINIMIZED)
          << start.commandLine;
    }
    EXPECT_EQ(historyCleared, c.historyCleared);
    EXPECT_EQ(desktop.keys, c.keys);
    // The owner window is activated exactly once per pass.
    EXPECT_EQ(desktop.activated, std::vector<HWND>{kMainWindow});
    ASSERT_NE(view.FindRow("IE Downloaded Files(Only IE9)"), nullptr);
    EXPECT_EQ(view.FindRow("IE Downloaded Files(Only IE9)")->status, c.downloadStatus);
    EXPECT_EQ(view.FindRow("IE Downloaded History(Only IE9)")->status, c.downloadStatus);
    // Nothing of the browsers on disk: nothing counted, whatever ran.
    EXPECT_EQ(outcome.totals.registry, 0);
    EXPECT_EQ(outcome.totals.bytes, 0);
  }
}

// keepurl.dat lists b.example with trailing spaces and a.example, which was never typed. They come
// back as url1 and url2 in keep-list order with the spaces gone. The key and three values leave,
// the key and two values return: 4 - 3 = 1.
TEST_F(IeProfile, KeptAddressesAreWrittenBackInKeepListOrder) {
  Type("url1", "http://secret.example/");
  Type("url2", "http://b.example/");
  Type("url7", "http://other.example/");
  WriteFile(program + "\\keepurl.dat", "http://b.example/  \r\nhttp://a.example/\r\n");
  Select("EXPLORER", "location");
  // The key and its three addresses went; the key and two addresses came
  // back: one entry is gone for good.
  EXPECT_EQ(Run().totals.registry, 1);
  EXPECT_EQ(TypedValues(), (Lines{"url1=http://b.example/", "url2=http://a.example/"}));

  // AOL Explorer's track does the same.
  WriteFile(program + "\\prisd.dat", "");
  Type("url3", "http://secret.example/");
  Select("AOL", "Address");
  EXPECT_EQ(Run().totals.registry, 1);
  EXPECT_EQ(TypedValues(), (Lines{"url1=http://b.example/", "url2=http://a.example/"}));
}

// With no keepurl.dat the key stays but holds no values, so the result is an empty list rather
// than nullopt.
TEST_F(IeProfile, WithoutKeptAddressesTheKeyStaysEmpty) {
  Type("url1", "http://secret.example/");
  Select("EXPLORER", "location");
  Run();
  EXPECT_EQ(TypedValues(), Lines{});
}

// Addresses the user chose to keep are never lost: with a keep list that
// cannot be read, the key is left as it is.
TEST_F(IeProfile, AnUnreadableUrlKeepListLeavesTheAddresses) {
  Type("url1", "http://kept.example/");
  WriteFile(program + "\\keepurl.dat", "http://kept.example/\r\n");
  Select("EXPLORER", "location");
  // Opening keepurl.dat with no sharing makes every other open fail until this handle is closed
  // after the pass.
  HANDLE lock = CreateFileA((program + "\\keepurl.dat").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const engine::PassOutcome outcome = Run();
  CloseHandle(lock);
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(TypedValues(), (Lines{"url1=http://kept.example/"}));
}

// The key and url1 would go and the key and the kept url1 would return, so the preview totals 2 -
// 2 = 0. The recorder shows one key item and the write-back action, and the real value is
// untouched.
TEST_F(IeProfile, PreviewOfTheTypedAddressesChangesNothing) {
  Type("url1", "http://secret.example/");
  WriteFile(program + "\\keepurl.dat", "http://kept.example/\r\n");
  Select("EXPLORER", "location");
  PreviewRecorder recorder;
  // One address goes, one comes back: the count stays level.
  EXPECT_EQ(Preview(recorder).totals.registry, 0);
  EXPECT_EQ(recorder.CountOf(allerase::ItemKind::RegistryKey), 1);
  EXPECT_TRUE(recorder.HasAction(L"url1=http://kept.example/"));
  EXPECT_EQ(TypedValues(), (Lines{"url1=http://secret.example/"}));
}

class IeCookies : public IeProfile {
 protected:
  IeCookies() { MakeCookies(); }
  // A hidden 100-byte kept cookie, 200 and 400 bytes beside it, and 800 bytes in the Low
  // subfolder. The keep list also ends with a blank line.
  void MakeCookies() {
    Put(kept(), 100);
    SetFileAttributesA(kept().c_str(), FILE_ATTRIBUTE_HIDDEN);
    Put(cookies + "\\ann@news[1].txt", 200);
    Put(cookies + "\\index.dat", 400);
    Put(cookies + "\\Low\\ann@deep[1].txt", 800);
    // The second entry differs from a cookie's path only in letter case.
    WriteFile(program + "\\keepcook.dat", kept() + "\r\n" + cookies + "\\ANN@news[1].txt\r\n\r\n");
  }
  std::string kept() const { return cookies + "\\ann@bank[1].txt"; }
};

// Only top-level files missing from the keep list go: 200 + 400 = 600. The entry that differs in
// letter case doesn't keep news[1].txt, the file in Low stays, and the kept cookie loses its
// hidden attribute.
TEST_F(IeCookies, KeptCookiesSurviveAndEverythingElseInTheFolderGoes) {
  for (const auto& [section, key] : {std::pair{"EXPLORER", "cookies"}, {"AOL", "cookies"}}) {
    SCOPED_TRACE(section);
    // Restores the files the previous section's pass deleted and hides the kept cookie again.
    MakeCookies();
    WriteFile(program + "\\prisd.dat", "");
    Select(section, key);
    EXPECT_EQ(Run().totals.bytes, 200 + 400);
    EXPECT_TRUE(Exists(kept()));
    EXPECT_EQ(GetFileAttributesA(kept().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_FALSE(Exists(cookies + "\\ann@news[1].txt"));
    EXPECT_FALSE(Exists(cookies + "\\index.dat"));
    EXPECT_TRUE(Exists(cookies + "\\Low\\ann@deep[1].txt"));
  }
}

// The same 600 bytes appear as exactly two file items. Nothing is deleted, and the kept cookie
// stays hidden, so a preview changes no attribute.
TEST_F(IeCookies, PreviewListsTheCookiesItWouldDeleteAndNotTheKeptOnes) {
  Select("EXPLORER", "cookies");
  PreviewRecorder recorder;
  EXPECT_EQ(Preview(recorder).totals.bytes, 600);
  Lines files;
  for (const allerase::ErasedItem& item : recorder.items) {
    ASSERT_EQ(item.kind, allerase::ItemKind::File);
    files.push_back(platform::Narrow(item.path));
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Lines{cookies + "\\ann@news[1].txt", cookies + "\\index.dat"}));
  EXPECT_TRUE(Exists(cookies + "\\index.dat"));
  EXPECT_NE(GetFileAttributesA(kept().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(IeCookies, AnUnreadableCookieKeepListSparesEveryCookie) {
  Select("EXPLORER", "cookies");
  // With the keep list locked, every cookie stays and 0 bytes are counted.
  HANDLE lock = CreateFileA((program + "\\keepcook.dat").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const engine::PassOutcome outcome = Run();
  CloseHandle(lock);
  EXPECT_EQ(outcome.totals.bytes, 0);
  EXPECT_TRUE(Exists(cookies + "\\ann@news[1].txt"));
  EXPECT_TRUE(Exists(cookies + "\\index.dat"));
}

// Favorites goes whole, subfolders included, along with downloads: 30 + 50 + 700 = 780. The cache
// track is off, so its file stays.
TEST_F(IeProfile, FavoritesAndDownloadsAreEmptied) {
  Put(favorites + "\\Links\\a.url", 30);
  Put(favorites + "\\b.url", 50);
  Put(downloads + "\\setup.exe", 700);
  Put(cache + "\\Content.IE5\\X1\\page.htm", 11);
  Select("EXPLORER", "favorites");
  Select("EXPLORER", "downloaded");
  EXPECT_EQ(Run().totals.bytes, 30 + 50 + 700);
  EXPECT_TRUE(track_tests::IsEmptyFolder(favorites));
  EXPECT_TRUE(track_tests::IsEmptyFolder(downloads));
  EXPECT_TRUE(Exists(cache + "\\Content.IE5\\X1\\page.htm"));

  // Before Internet Explorer 9 the download folder is left alone.
  Put(downloads + "\\setup.exe", 700);
  // Favorites is already empty, so with IE 8 the 700 download bytes would be the only thing to
  // count, and they stay.
  environment.ieVersion = 8;
  EXPECT_EQ(Run().totals.bytes, 0);
  EXPECT_TRUE(Exists(downloads + "\\setup.exe"));
}

// Users do point their download folder at a whole drive. The folder is
// refused as a whole: nothing in it goes, and the preview says so.
TEST_F(IeProfile, AProtectedDownloadFolderErasesNothing) {
  // The only item recorded is the refusal of C:\, and a real pass counts nothing there.
  ScopedRegValue drive(kMain, "Default Download Directory", "C:\\", REG_SZ);
  Select("EXPLORER", "downloaded");
  PreviewRecorder recorder;
  EXPECT_EQ(Preview(recorder).totals.bytes, 0);
  EXPECT_TRUE(recorder.HasRefusal(L"C:\\"));
  EXPECT_EQ(recorder.items.size(), 1u);
  EXPECT_EQ(Run().totals.bytes, 0);
  EXPECT_TRUE(Exists("C:\\windows\\system32"));
}

// A download folder set to the profile folder (here the scratch profile the
// test points USERPROFILE at) is refused as a whole.
TEST_F(IeProfile, ADownloadFolderSetToTheProfileErasesNothing) {
  if (!allerase::IsProtectedFolder(root.path())) {
    GTEST_SKIP() << "the primitives do not protect the profile folder yet";
  }
  // The scratch root is the profile and also holds the program folder. Refusing it as a whole must
  // leave the letter, the notes and prisd.dat in place.
  ScopedRegValue profile(kMain, "Default Download Directory", "%USERPROFILE%", REG_SZ);
  Put(root / "Documents\\letter.doc", 90);
  Put(root / "notes.txt", 10);
  Select("EXPLORER", "downloaded");
  PreviewRecorder recorder;
  EXPECT_EQ(Preview(recorder).totals.bytes, 0);
  EXPECT_TRUE(recorder.HasRefusal(platform::Widen(root.path())));
  EXPECT_EQ(Run().totals.bytes, 0);
  EXPECT_TRUE(Exists(root / "Documents\\letter.doc"));
  EXPECT_TRUE(Exists(root / "notes.txt"));
  EXPECT_TRUE(Exists(program + "\\prisd.dat"));
}

// A folder value that cannot be read erases nothing, wherever the current
// folder is.
TEST_F(IeProfile, UnreadableShellFoldersEraseNothing) {
  // Cache is set empty and then both the Cache and Cookies values are deleted. With root as the
  // current directory, the files under root\Error must still survive.
  ScopedRegValue missingCache(testing_support::kUserShellFoldersSubkey, "Cache", "");
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, testing_support::kUserShellFoldersSubkey, 0, KEY_SET_VALUE,
                &key);
  RegDeleteValueA(key, "Cache");
  RegDeleteValueA(key, "Cookies");
  RegCloseKey(key);
  Put(root / "Error\\Content.IE5\\a.htm", 10);
  Put(root / "Error\\c.txt", 10);
  testing_support::ScopedCurrentDirectory here(root.path());
  Select("EXPLORER", "cache");
  Select("EXPLORER", "cookies");
  EXPECT_EQ(Run().totals.bytes, 0);
  EXPECT_TRUE(Exists(root / "Error\\Content.IE5\\a.htm"));
  EXPECT_TRUE(Exists(root / "Error\\c.txt"));
}

// Files in every subfolder go, 11 + 13 = 24 bytes, but the folders themselves, X1 here, stay.
TEST_F(IeProfile, CacheIsEmptiedFolderByFolder) {
  Put(cache + "\\Content.IE5\\X1\\page.htm", 11);
  Put(cache + "\\Content.IE5\\index.dat", 13);
  Select("EXPLORER", "cache");
  EXPECT_EQ(Run().totals.bytes, 24);
  EXPECT_FALSE(Exists(cache + "\\Content.IE5\\X1\\page.htm"));
  EXPECT_TRUE(Exists(cache + "\\Content.IE5\\X1"));
}

// The keys go only to the Internet Options window the track's own command
// opened, and only while it is the active window.
TEST_F(IeProfile, Ie6KeystrokesGoOnlyToItsOwnInternetOptionsWindow) {
  // Five runs. First, every key arrives. Second, the user's document stays in front: no key is
  // sent, and the track waits at least kDialogWait. Third, focus leaves after two keys, so only
  // the first two arrive. Fourth, the dialog never appears, so no key is sent. Fifth, the start
  // fails: nothing is pressed, there is no pause, and the row still ends Done with nothing
  // counted.
  environment.ieVersion = 6;
  Select("EXPLORER", "autocomplete");
  const std::vector<WORD> all(std::begin(engine::kFormKeys), std::end(engine::kFormKeys));

  Run();
  EXPECT_EQ(desktop.keys, all);

  desktop = RecordingDesktop();
  desktop.optionsActive = false;  // the user's document stays in front
  Run();
  EXPECT_TRUE(desktop.keys.empty());
  EXPECT_GE(desktop.paused, engine::kDialogWait);

  desktop = RecordingDesktop();
  desktop.dialogActiveForKeys = 2;  // the user clicks elsewhere after two keys
  Run();
  EXPECT_EQ(desktop.keys, (std::vector<WORD>{all[0], all[1]}));

  desktop = RecordingDesktop();
  desktop.dialogAppears = false;
  Run();
  EXPECT_TRUE(desktop.keys.empty());

  desktop = RecordingDesktop();
  desktop.cannotStart = true;
  const engine::PassOutcome outcome = Run();
  EXPECT_TRUE(desktop.keys.empty());
  EXPECT_EQ(desktop.paused, 0u);
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(view.rows[0].status, "Done");
}

TEST_F(IeProfile, PreviewReportsTheCommandsAndStartsNothing) {
  SelectAll();
  // For IE 9 and IE 6, an analysis starts nothing and leaves the history store unused. It lists
  // the history action and a Run action for each command that version's pass would start.
  for (const int ie : {9, 6}) {
    SCOPED_TRACE(ie);
    environment.ieVersion = ie;
    desktop = RecordingDesktop();
    PreviewRecorder recorder;
    Preview(recorder);
    EXPECT_TRUE(desktop.starts.empty());
    EXPECT_EQ(historyCleared, 0);
    EXPECT_TRUE(recorder.HasAction(L"Clear Internet Explorer's URL history"));
    const std::vector<const char*> commands =
        ie == 9 ? std::vector<const char*>{engine::kHistoryCommand, engine::kTemporaryFilesCommand,
                                           engine::kFormDataCommand, engine::kPasswordCommand,
                                           engine::kAllTracksCommand}
                : std::vector<const char*>{engine::kHistoryCommand, engine::kContentPageCommand};
    for (const char* command : commands) {
      EXPECT_TRUE(recorder.HasAction(platform::Widen(std::string("Run ") + command))) << command;
    }
  }
}

// Where the commands are missing (Wine), nothing is started; a preview says
// each one is skipped.
TEST_F(IeProfile, WithoutClearingCommandsNothingIsStarted) {
  // With internetOptionsClearing off, a pass starts no program and counts nothing, and an analysis
  // lists the history command as skipped.
  SelectAll();
  environment.internetOptionsClearing = false;
  const engine::PassOutcome outcome = Run();
  EXPECT_TRUE(desktop.starts.empty());
  EXPECT_EQ(outcome.totals.registry, 0);
  PreviewRecorder recorder;
  Preview(recorder);
  EXPECT_TRUE(recorder.HasAction(platform::Widen(std::string("Skip ") + engine::kHistoryCommand)));
  EXPECT_FALSE(recorder.HasAction(L"Run RunDll32"));
}

// The index files are held open while Windows runs: they are named for
// deletion at the next restart, and the row says a restart is needed.
TEST_F(IeProfile, IndexFilesAreDeletedAtTheNextRestart) {
  const std::string files[] = {cache + "\\Content.IE5\\index.dat",
                               history + "\\History.IE5\\index.dat", cookies + "\\index.dat"};
  for (const std::string& file : files) Put(file, 10);
  constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
  // Reads Session Manager's PendingFileRenameOperations, turns its NUL separators into | and
  // lowercases it for searching.
  auto pending = [&] {
    HKEY key = nullptr;
    std::string text;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      DWORD size = 0;
      if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) ==
          ERROR_SUCCESS) {
        text.resize(size);
        RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                         reinterpret_cast<BYTE*>(text.data()), &size);
      }
      RegCloseKey(key);
    }
    std::replace(text.begin(), text.end(), '\0', '|');
    return platform::ToLowerAscii(text);
  };
  // Deletes that value before and after the test, so only this pass's entries are checked and none
  // is left over for a real restart.
  auto forget = [&] {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) ==
        ERROR_SUCCESS) {
      RegDeleteValueA(key, "PendingFileRenameOperations");
      RegCloseKey(key);
    }
  };
  forget();
  Select("EXPLORER", "index");
  // Deleted only at the restart: nothing this pass can count.
  EXPECT_EQ(Run().totals.bytes, 0);
  // Each of the three index files gets its own status before the restart message.
  EXPECT_EQ(view.statuses, (Lines{"Clearing IE Cache Index.dat File Content......",
                                  "Clearing IE History Index.dat File Content......",
                                  "Clearing IE Cookies Index.dat File Content......",
                                  "Need to reboot your computer!"}));
  const std::string after = pending();
  for (const std::string& file : files) {
    // Compared without the drive letter and colon, since entries in that value carry a prefix
    // ahead of the drive.
    EXPECT_NE(after.find(platform::ToLowerAscii(file.substr(2))), std::string::npos) << file;
    EXPECT_TRUE(Exists(file));
  }
  forget();
}

TEST_F(IeProfile, InprivateFilterIndexGoesFromInternetExplorer8On) {
  Put(root / "PrivacIE\\index.dat", 64);
  Put(root / "PrivacIE\\other.dat", 32);
  Select("EXPLORER", "inprivate");
  environment.ieVersion = 7;
  EXPECT_EQ(Run().totals.bytes, 0);
  EXPECT_TRUE(Exists(root / "PrivacIE\\index.dat"));
  environment.ieVersion = 8;
  EXPECT_EQ(Run().totals.bytes, 64);
  EXPECT_FALSE(Exists(root / "PrivacIE\\index.dat"));
  EXPECT_TRUE(Exists(root / "PrivacIE\\other.dat"));
}

// With no history function given, the platform's store is used; where it
// does nothing (Wine's) the track still ends and credits.
TEST_F(IeProfile, UrlHistoryThroughThePlatformStore) {
  // On 5.1 the history track starts no command, so here it rests on the platform store alone, and
  // it still ends Done with nothing counted.
  environment.clearUrlHistory = nullptr;
  environment.windowsVersion = "5.1";
  Select("EXPLORER", "history");
  const engine::PassOutcome outcome = Run();
  EXPECT_TRUE(desktop.starts.empty());
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(view.rows[0].status, "Done");
}

}  // namespace
