// The WINDOWS tracks, run through whole passes on a scratch profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/track_pass.h"
#include "platform/process.h"
#include "platform/shell_ops.h"
#include "platform/text.h"

#include <shellapi.h>

namespace {

using testing_support::Exists;
using testing_support::MakeFolders;
using testing_support::WriteFile;
using track_tests::FixedKeys;
using track_tests::IsEmptyFolder;
using track_tests::PreviewRecorder;
using track_tests::RemoveTree;
using track_tests::ScopedVariable;
using track_tests::TrackPass;
using track_tests::TreeBytes;

// The prisd.dat section that TrackPass::Select writes each track's flag into. Every test here
// expects the pass to take its WINDOWS tracks from this section.
constexpr const char* kSection = "WINDOWS";
// Short names for the two registry roots. FixedKeys records every key it creates under either
// root, and that record is how the keys are removed again when the fixture goes.
const HKEY kCU = HKEY_CURRENT_USER;
const HKEY kLM = HKEY_LOCAL_MACHINE;

// Most track lists are subkeys or values below this key, so the paths further down are built by
// appending to it.
const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const std::string kComDlg = kExplorer + "\\ComDlg32";
// The search bar's key under "Explorer Bars". The pass-order test puts three lists below it and
// expects this key itself to outlive them.
const std::string kSearchBar =
    "Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}";
// Holds numbered list subkeys. "search" removes those subkeys, and "findcomputer" removes this key
// only when no subkey is left.
const std::string kACMru = "Software\\Microsoft\\Search Assistant\\ACMru";
const std::string kUserAssist = kExplorer + "\\UserAssist";
const std::string kTrayNotify = kExplorer + "\\TrayNotify";
// A second home of the notification-area values. Tests set IconStreams and PastIconsStream both
// here and under kTrayNotify, and expect all four values gone.
const std::string kLocalTrayNotify =
    "Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\TrayNotify";
// Cleared by the "recent" track through the shell. The tests therefore expect the key to disappear
// while the pass counts nothing for it.
const std::string kRecentDocs = kExplorer + "\\RecentDocs";

// Pairs the flag name written to prisd.dat with the caption its view row must show. kWindowsRows
// is compared index by index with a full pass's rows, so its order has to follow the pass order.
struct WindowsRow {
  const char* key;
  const char* caption;
};

// Every WINDOWS track in pass order, with its status caption.
const WindowsRow kWindowsRows[] = {
    {"recent", "Recent Documents History"},
    {"run", "Start Menu Run History"},
    {"search", "Start Menu Search History"},
    {"temp", "Windows Temp"},
    {"recycle", "Recycle Bin"},
    {"open", "Open/Save Dialog Box History"},
    {"scandisk", "Scandisk Temp Files"},
    {"passwords", "Windows Passwords(Only 9X/Me)"},
    {"clip", "Windows Clipboard"},
    {"wordpad", "Wordpad Recent Files"},
    {"paint", "Windows Paint Recent Files"},
    {"picturelocation", "The custom locations from the picture location drop-down box"},
    {"DirectX", "DirectX most recent applications"},
    {"findcomputer", "Find computer dialog box"},
    {"findfiles", "Find files dialog box"},
    {"mapnetwork", "Map network drive MRU"},
    {"management", "Microsoft management console recent file list"},
    {"notification", "Past items from the notification area"},
    {"registryeditor", "Registry editor last opened key"},
    {"searchfolders", "Saved search folders from windows vista"},
    {"menuorder", "Start menu programs and favorites menu order"},
    {"recentlyused", "The list of most recently used files and folders"},
    {"thumbs", "Thumbs.db"},
    {"streams", "Windows explorer streams MRUs"},
    {"swap", "windows swap/paging file"},
    {"userassist", "Windows userassist MRUs"},
    {"unread", "Windows XP unread mail count"},
};

// Empties the recycle bin with no confirmation or progress window, so that no dialog can stall the
// test run.
void EmptyTheBin() {
  SHEmptyRecycleBinA(nullptr, "", SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI);
}

// Moves a new file of `bytes` bytes into the recycle bin.
void PutInRecycleBin(const std::string& path, size_t bytes) {
  // The file is filled with a known number of bytes so that the recycle track's byte total can be
  // checked exactly.
  WriteFile(path, std::string(bytes, 'r'));
  std::string from = path;
  // pFrom must be a list ended by two null characters. The pushed '\0' plus the terminator from
  // c_str() supply both, and without them the shell would read past the path.
  from.push_back('\0');
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // FOF_ALLOWUNDO sends the file to the recycle bin instead of removing it. The other flags keep
  // the operation silent, so no dialog waits for input.
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  // A failed ASSERT here ends only this helper, not the calling test. The callers' later checks of
  // the bin's item count are what then show the failure.
  ASSERT_EQ(SHFileOperationA(&operation), 0);
}

// Puts CF_TEXT on the clipboard so the "clip" track has something to remove.
// OpenClipboard(nullptr) ties the open to no window.
void PutTextOnClipboard(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The block must be movable for SetClipboardData, and size()+1 also copies the terminator that
  // CF_TEXT text needs. Once the data is set, this code no longer frees the block.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  // This confirms the text really arrived. A later EXPECT_FALSE on CF_TEXT then proves the track
  // emptied the clipboard, rather than the put having failed.
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

// Each test starts and ends with an empty bin, so counts from QueryRecycleBin start at zero.
// Members are destroyed in reverse order, so keys removes its registry entries before pass drops
// the scratch folder and restores TEMP.
class WindowsTracksTest : public ::testing::Test {
 protected:
  void SetUp() override { EmptyTheBin(); }
  void TearDown() override { EmptyTheBin(); }

  // Writes "1" under every track in kWindowsRows. A pass that runs after this sees every WINDOWS
  // track selected.
  void SelectAllWindowsTracks() {
    for (const WindowsRow& row : kWindowsRows) pass.Select(kSection, row.key);
  }

  TrackPass pass;
  FixedKeys keys;
};

// Each track alone on a profile where none of its keys, files or programs
// exists: the row, "Done", and nothing counted.
TEST_F(WindowsTracksTest, EachTrackAloneOnAnEmptyProfileCountsNothingAndEndsDone) {
  // Each iteration builds a fresh TrackPass with its own scratch root, prisd.dat and TEMP. Exactly
  // one flag is therefore set, and no file from an earlier track remains. Its TEMP override nests
  // inside the fixture's and is undone when the iteration ends.
  for (const WindowsRow& row : kWindowsRows) {
    SCOPED_TRACE(row.key);
    TrackPass alone;
    alone.Select(kSection, row.key);
    const engine::PassOutcome outcome = alone.Run();
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.totals.registry, 0);
    EXPECT_EQ(outcome.totals.bytes, 0);
    const auto rows = alone.TrackRows();
    // Only a selected track adds a row, and TrackRows drops the closing report row. Exactly one
    // row must therefore remain.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].caption, row.caption);
    EXPECT_EQ(rows[0].status, engine::kDone);
  }
}

// Seeds the lists of sixteen registry tracks together with neighbours that must survive. It then
// checks both the removals and the exact count.
TEST_F(WindowsTracksTest, RegistryTracksEraseTheirKeysAndSpareTheirSiblings) {
  keys.Value(kCU, kExplorer + "\\RunMRU", "a", "notepad\\1");
  keys.Value(kCU, kExplorer + "\\RunMRU", "MRUList", "a");
  keys.Value(kCU, kComDlg + "\\OpenSaveMRU\\txt", "a");
  keys.Value(kCU, kComDlg + "\\OpenSaveMRU", "MRUList", "a");
  keys.Value(kCU, kComDlg + "\\LastVisitedMRU", "a");
  keys.Value(kCU, kComDlg + "\\CIDSizeMRU", "a");
  keys.Value(kCU, kComDlg + "\\Other", "kept");
  keys.Value(kCU, kExplorer + "\\StreamMRU", "0");
  keys.Value(kCU, kExplorer + "\\TypedPaths", "url1", "C:\\secret");
  // Two Count subkeys under different UserAssist subkeys. Only Count goes, which the Version value
  // kept one level up shows.
  keys.Value(kCU, kUserAssist + "\\{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count", "HRZR_EHACNGU");
  keys.Value(kCU, kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}\\Count", "HRZR_EHACNGU");
  keys.Value(kCU, kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}", "Version", "3");
  keys.Value(kCU,
             "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List",
             "File1");
  // A sibling of Wordpad's Recent File List. The wordpad track must leave it.
  keys.Value(kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Options",
             "kept");
  keys.Value(kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List",
             "File1");
  keys.Value(kCU, kExplorer + "\\Wallpaper", "MRU0");
  keys.Value(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MostRecentApplication", "Name", "game.exe");
  keys.Value(kLM, "SOFTWARE\\Microsoft\\DirectDraw\\MostRecentApplication", "Name", "game.exe");
  // A sibling under Direct3D that has to stay while MostRecentApplication beside it is erased.
  keys.Value(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MurvaneTestSibling", "kept");
  keys.Value(kCU, kExplorer + "\\Map Network Drive MRU", "a", "\\\\server\\share");
  keys.Value(kCU, "Software\\Microsoft\\Microsoft Management Console\\Recent File List", "File1");
  keys.Value(kCU, kTrayNotify, "IconStreams");
  keys.Value(kCU, kTrayNotify, "PastIconsStream");
  // Left in the same key as the two erased values. This shows that the notification track deletes
  // values and keeps the TrayNotify key.
  keys.Value(kCU, kTrayNotify, "BalloonTip", "kept");
  keys.Value(kCU, kLocalTrayNotify, "IconStreams");
  keys.Value(kCU, kLocalTrayNotify, "PastIconsStream");
  // A subkey below Regedit. Because the whole Regedit key is expected to go, this subkey and its
  // value add to the count.
  keys.Value(kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit\\Favorites", "a");
  keys.Value(kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "LastKey");
  keys.Value(kCU, kExplorer + "\\MenuOrder\\Start Menu\\Programs", "Order");
  // An account subkey with one value. The test expects the whole UnreadMail key to go, so
  // UnreadMail, this subkey and MessageCount count three.
  keys.Value(kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\UnreadMail\\ann@example.com",
             "MessageCount", "3");
  keys.Value(kCU, kExplorer + "\\WordWheelQuery", "0");

  // Sixteen flags are set and "search" is left out, so none of the ACMru or search-bar lists is
  // touched here.
  for (const char* key : {"run", "open", "recentlyused", "streams", "userassist", "wordpad",
                          "paint", "picturelocation", "DirectX", "mapnetwork", "management",
                          "notification", "registryeditor", "menuorder", "unread", "findfiles"}) {
    pass.Select(kSection, key);
  }
  const engine::PassOutcome outcome = pass.Run();
  // Every key and value that went, each list's key with its values.
  EXPECT_EQ(outcome.totals.registry, 50);
  // Only registry entries are seeded, so no byte may be counted.
  EXPECT_EQ(outcome.totals.bytes, 0);

  // Each key listed here must be gone with everything below it. For Regedit, MenuOrder and
  // UnreadMail that includes the subkeys created above.
  for (const std::string& gone :
       {kExplorer + "\\RunMRU", kComDlg + "\\OpenSaveMRU", kComDlg + "\\LastVisitedMRU",
        kComDlg + "\\CIDSizeMRU", kExplorer + "\\StreamMRU", kExplorer + "\\TypedPaths",
        kUserAssist + "\\{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count",
        kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}\\Count",
        std::string(
            "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List"),
        std::string(
            "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List"),
        kExplorer + "\\Wallpaper", kExplorer + "\\Map Network Drive MRU",
        std::string("Software\\Microsoft\\Microsoft Management Console\\Recent File List"),
        std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit"),
        kExplorer + "\\MenuOrder",
        std::string("Software\\Microsoft\\Windows\\CurrentVersion\\UnreadMail"),
        kExplorer + "\\WordWheelQuery"}) {
    EXPECT_FALSE(FixedKeys::HasKey(kCU, gone)) << gone;
  }
  EXPECT_FALSE(FixedKeys::HasKey(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MostRecentApplication"));
  EXPECT_FALSE(FixedKeys::HasKey(kLM, "SOFTWARE\\Microsoft\\DirectDraw\\MostRecentApplication"));
  // Individual values, not keys: the notification track removes these names while the keys stay,
  // as BalloonTip below confirms.
  EXPECT_FALSE(FixedKeys::HasValue(kCU, kTrayNotify, "IconStreams"));
  EXPECT_FALSE(FixedKeys::HasValue(kCU, kTrayNotify, "PastIconsStream"));
  EXPECT_FALSE(FixedKeys::HasValue(kCU, kLocalTrayNotify, "IconStreams"));
  EXPECT_FALSE(FixedKeys::HasValue(kCU, kLocalTrayNotify, "PastIconsStream"));

  // What sits beside or above the erased lists stays.
  EXPECT_TRUE(FixedKeys::HasValue(kCU, kComDlg + "\\Other", "kept"));
  EXPECT_TRUE(FixedKeys::HasValue(kCU, kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}",
                                  "Version"));
  EXPECT_TRUE(FixedKeys::HasKey(
      kCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Options"));
  EXPECT_TRUE(FixedKeys::HasKey(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MurvaneTestSibling"));
  EXPECT_TRUE(FixedKeys::HasValue(kCU, kTrayNotify, "BalloonTip"));
}

// DeleteRegKey leaves a key that still has subkeys. "search" (run earlier in
// the pass) removes the numbered lists below ACMru, after which
// "findcomputer" can remove ACMru itself; alone, "findcomputer" cannot.
TEST_F(WindowsTracksTest, KeyDeletionFollowsTheOrderOfThePass) {
  // Called twice because the first pass erases two of these lists and the second pass needs all of
  // them again. Calling it again also re-sets values that already exist.
  auto makeSearchLists = [this] {
    for (const char* list : {"5603", "5604", "5647", "5601", "5602"}) {
      keys.Value(kCU, kACMru + "\\" + list, "000", "secret");
    }
    keys.Value(kCU, kSearchBar + "\\ComputerNameMRU", "000", "server");
    keys.Value(kCU, kSearchBar + "\\FilesNamedMRU", "000", "*.doc");
    keys.Value(kCU, kSearchBar + "\\ContainingTextMRU", "000", "secret");
    keys.Value(kCU, kExplorer + "\\Doc Find Spec MRU", "a", "*.doc");
    keys.Value(kCU, kExplorer + "\\FindComputerMRU", "a", "server");
  };

  makeSearchLists();
  pass.Select(kSection, "findcomputer");
  engine::PassOutcome outcome = pass.Run();
  // ComputerNameMRU and FindComputerMRU, each a key with one value, count 2 each.
  EXPECT_EQ(outcome.totals.registry, 2 + 2);  // two lists, each a key with a value
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kACMru));
  // The numbered list keeps its own value, so "findcomputer" removed nothing below ACMru.
  EXPECT_TRUE(FixedKeys::HasValue(kCU, kACMru + "\\5603", "000"));
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kSearchBar + "\\ComputerNameMRU"));
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kExplorer + "\\FindComputerMRU"));
  // Lists that belong to the other search tracks stay.
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kSearchBar + "\\FilesNamedMRU"));
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kExplorer + "\\Doc Find Spec MRU"));

  makeSearchLists();
  // "findcomputer" is still selected in prisd.dat from the first run. Both tracks therefore run
  // now, and "search" comes first.
  pass.Select(kSection, "search");
  outcome = pass.Run();
  // Five ACMru lists and three search-bar and Explorer lists of "search",
  // then ACMru itself and two lists of "findcomputer".
  EXPECT_EQ(outcome.totals.registry, 5 * 2 + 3 * 2 + 1 + 2 * 2);
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kACMru));
  for (const std::string& gone :
       {kSearchBar + "\\ComputerNameMRU", kSearchBar + "\\FilesNamedMRU",
        kSearchBar + "\\ContainingTextMRU", kExplorer + "\\Doc Find Spec MRU",
        kExplorer + "\\FindComputerMRU"}) {
    EXPECT_FALSE(FixedKeys::HasKey(kCU, gone)) << gone;
  }
  // "Explorer Bars" still holds the search bar's key, so it stays.
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kSearchBar));
}

// Three temporary folders: the one beside an older profile's local
// application data, the Windows folder's and TEMP's. Each is emptied file by
// file and then replaced by an empty folder; a file that cannot be deleted
// counts nothing.
TEST_F(WindowsTracksTest, TempEmptiesTheThreeFoldersAndLeavesLockedFilesUncounted) {
  // With local set to "Local Settings\Application Data", the older layout's temp folder is
  // expected at "Local Settings\temp", beside it.
  const std::string localTemp = pass.root / "Local Settings\\temp";
  WriteFile(localTemp + "\\a.tmp", std::string(100, 'a'));
  WriteFile(localTemp + "\\sub\\b.tmp", std::string(200, 'b'));
  // These two files, beside the temp folder and inside local, prove that the cut reaches only the
  // temp folder itself.
  WriteFile(pass.root / "Local Settings\\keep.txt", std::string(7, 'k'));
  WriteFile(pass.local + "\\keep.dat", std::string(7, 'k'));
  WriteFile(pass.windows + "\\temp\\c.tmp", std::string(300, 'c'));
  WriteFile(pass.windows + "\\temp\\locked.tmp", std::string(50, 'd'));
  WriteFile(pass.windows + "\\win.ini", std::string(7, 'k'));
  WriteFile(pass.temp + "\\e.tmp", std::string(400, 'e'));
  WriteFile(pass.temp + "\\sub\\deep\\f.tmp", std::string(500, 'f'));
  // A hidden file must still be deleted and counted: its 400 bytes are part of the total.
  SetFileAttributesA((pass.temp + "\\e.tmp").c_str(), FILE_ATTRIBUTE_HIDDEN);

  // Share mode 0 keeps every other open, including the pass's deletion, out of the file until the
  // handle is closed after the run.
  HANDLE locked = CreateFileA((pass.windows + "\\temp\\locked.tmp").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  pass.Select(kSection, "temp");
  const engine::PassOutcome outcome = pass.Run();
  CloseHandle(locked);

  // 100 + 200 from the local temp, 300 from the Windows temp and 400 + 500 from TEMP make 1500.
  // The locked file's 50 bytes are not counted.
  EXPECT_EQ(outcome.totals.bytes, 100 + 200 + 300 + 400 + 500);
  EXPECT_EQ(outcome.totals.registry, 0);
  // IsEmptyFolder also requires the folder to exist. This shows that the emptied folders are put
  // back empty rather than left deleted.
  EXPECT_TRUE(IsEmptyFolder(localTemp));
  EXPECT_TRUE(IsEmptyFolder(pass.temp));
  // The Windows temp folder cannot end empty because the locked file stays, so only its contents
  // are checked.
  EXPECT_TRUE(Exists(pass.windows + "\\temp\\locked.tmp"));
  EXPECT_FALSE(Exists(pass.windows + "\\temp\\c.tmp"));
  EXPECT_TRUE(Exists(pass.root / "Local Settings\\keep.txt"));
  EXPECT_TRUE(Exists(pass.local + "\\keep.dat"));
  EXPECT_TRUE(Exists(pass.windows + "\\win.ini"));
}

TEST_F(WindowsTracksTest, TempWithACurrentProfileLayoutCleansOnlyWindowsAndTempFolders) {
  // C:\Users\Ann\AppData\Local: there is no "Application Data" to cut at.
  pass.environment.local = pass.root / "AppData\\Local";
  WriteFile(pass.root / "AppData\\Local\\Temp\\x.tmp", std::string(11, 'x'));
  // Decoys: a temp folder one level up, and a folder made by joining "temp" on without a
  // backslash. Both must stay.
  WriteFile(pass.root / "AppData\\temp\\y.tmp", std::string(13, 'y'));
  WriteFile(pass.root / "AppData\\Localtemp\\z.tmp", std::string(17, 'z'));
  WriteFile(pass.windows + "\\temp\\c.tmp", std::string(300, 'c'));
  WriteFile(pass.temp + "\\e.tmp", std::string(400, 'e'));

  pass.Select(kSection, "temp");
  // Only the Windows temp (300) and TEMP (400) count: 700.
  EXPECT_EQ(pass.Run().totals.bytes, 300 + 400);
  EXPECT_TRUE(Exists(pass.root / "AppData\\Local\\Temp\\x.tmp"));
  EXPECT_TRUE(Exists(pass.root / "AppData\\temp\\y.tmp"));
  EXPECT_TRUE(Exists(pass.root / "AppData\\Localtemp\\z.tmp"));
  EXPECT_TRUE(IsEmptyFolder(pass.windows + "\\temp"));
  EXPECT_TRUE(IsEmptyFolder(pass.temp));

  // A local folder that could not be read erases nothing of its own.
  pass.environment.local = "Error";
  WriteFile(pass.windows + "\\temp\\c.tmp", std::string(300, 'c'));
  EXPECT_EQ(pass.Run().totals.bytes, 300);
}

// The Found.NNN folders of drives C to F, 000 to 010; only the files directly
// inside them.
TEST_F(WindowsTracksTest, ScandiskDeletesOnlyFilesDirectlyInsideTheFoundFolders) {
  // These folders lie on the real C: drive outside any scratch folder. The destructor removes them
  // even when an ASSERT ends the test early.
  struct CleanUp {
    ~CleanUp() {
      for (const char* folder :
           {"C:\\Found.000", "C:\\Found.010", "C:\\Found.011", "C:\\Found.1"}) {
        RemoveTree(folder);
      }
    }
  } cleanUp;
  WriteFile("C:\\Found.000\\FILE0000.CHK", std::string(1000, '0'));
  WriteFile("C:\\Found.000\\FILE0001.CHK", std::string(24, '1'));
  // A subfolder of a Found folder. Its 64-byte file stays and is not counted, because only direct
  // files are taken.
  WriteFile("C:\\Found.000\\DIR0000.CHK\\inner.chk", std::string(64, 'i'));
  WriteFile("C:\\Found.010\\FILE0000.CHK", std::string(10, '2'));
  WriteFile("C:\\Found.011\\FILE0000.CHK", std::string(11, '3'));
  WriteFile("C:\\Found.1\\FILE0000.CHK", std::string(12, '4'));

  pass.Select(kSection, "scandisk");
  const engine::PassOutcome outcome = pass.Run();
  // FILE0000 and FILE0001 of Found.000 and FILE0000 of Found.010 make 1034. Found.011, Found.1 and
  // the nested file are left out.
  EXPECT_EQ(outcome.totals.bytes, 1000 + 24 + 10);
  EXPECT_FALSE(Exists("C:\\Found.000\\FILE0000.CHK"));
  EXPECT_FALSE(Exists("C:\\Found.000\\FILE0001.CHK"));
  EXPECT_FALSE(Exists("C:\\Found.010\\FILE0000.CHK"));
  EXPECT_TRUE(Exists("C:\\Found.000\\DIR0000.CHK\\inner.chk"));
  EXPECT_TRUE(Exists("C:\\Found.011\\FILE0000.CHK"));
  EXPECT_TRUE(Exists("C:\\Found.1\\FILE0000.CHK"));
}

// The shell counts what the bin holds; the old bin folder of Windows 9x is
// counted instead where it exists (the shell would count its files too).
// Only what the emptying took out counts.
TEST_F(WindowsTracksTest, RecycleBinIsEmptiedAndCountsWhatLeftIt) {
  PutInRecycleBin(pass.root / "binned.txt", 4321);
  // Precondition: SetUp emptied the bin, so this file is its only item, and the 4321 counted below
  // come from it alone.
  ASSERT_EQ(platform::QueryRecycleBin().items, 1);
  pass.Select(kSection, "recycle");
  engine::PassOutcome outcome = pass.Run();
  EXPECT_EQ(outcome.totals.bytes, 4321);
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(platform::QueryRecycleBin().items, 0);

  // The second half: an old-style C:\RECYCLED folder now exists, so the count is taken from it
  // instead of from the shell.
  struct CleanUp {
    ~CleanUp() { RemoveTree("C:\\RECYCLED"); }
  } cleanUp;
  WriteFile("C:\\RECYCLED\\DC1.TXT", std::string(700, 'o'));
  WriteFile("C:\\RECYCLED\\sub\\DC2.TXT", std::string(30, 'o'));
  PutInRecycleBin(pass.root / "binned2.txt", 5000);
  outcome = pass.Run();
  // This shell does not empty the old folder: what stays there counts nothing.
  EXPECT_EQ(outcome.totals.bytes, 0);
  EXPECT_TRUE(Exists("C:\\RECYCLED\\DC1.TXT"));
  EXPECT_EQ(platform::QueryRecycleBin().items, 0);
}

TEST_F(WindowsTracksTest, ClipboardAndRecentDocumentsAreEmptied) {
  // Both tracks act through system calls rather than through files or keys the pass deletes
  // itself, so their effects are checked from outside.
  PutTextOnClipboard("a password");
  keys.Value(kCU, kRecentDocs, "MRUListEx", "x");
  pass.Select(kSection, "clip");
  pass.Select(kSection, "recent");
  const engine::PassOutcome outcome = pass.Run();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // The shell removes the whole RecentDocs key, not just its value.
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kRecentDocs));
  // The shell clears the recent documents; the pass sees nothing to count.
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(outcome.totals.bytes, 0);
}

// Only the Searches tree below the documents folder is emptied. A file beside it and a look-alike
// folder stay.
TEST_F(WindowsTracksTest, SearchFoldersEmptyTheDocumentsSearchesTree) {
  WriteFile(pass.documents + "\\Searches\\Everywhere.search-ms", std::string(120, 's'));
  WriteFile(pass.documents + "\\Searches\\old\\Indexed.search-ms", std::string(80, 's'));
  WriteFile(pass.documents + "\\letter.doc", std::string(9, 'd'));
  WriteFile(pass.documents + "\\Searches2\\keep.search-ms", std::string(9, 'd'));
  pass.Select(kSection, "searchfolders");
  // 120 + 80 = 200. The 9-byte document and the 9-byte file under Searches2 are not counted.
  EXPECT_EQ(pass.Run().totals.bytes, 200);
  EXPECT_FALSE(Exists(pass.documents + "\\Searches\\Everywhere.search-ms"));
  EXPECT_FALSE(Exists(pass.documents + "\\Searches\\old\\Indexed.search-ms"));
  // Subfolders stay: the track deletes files and keeps the tree's folders.
  EXPECT_TRUE(Exists(pass.documents + "\\Searches\\old"));
  EXPECT_TRUE(Exists(pass.documents + "\\letter.doc"));
  EXPECT_TRUE(Exists(pass.documents + "\\Searches2\\keep.search-ms"));

  // The documents folder is read afresh; a failed read erases nothing.
  WriteFile(pass.documents + "\\Searches\\again.search-ms", std::string(5, 's'));
  // Replacing the callback shows that the pass asks for the documents folder on each run. Given
  // "Error", it erases nothing, yet still ends with a single "Done" row.
  pass.environment.documentsFolder = [] { return std::string("Error"); };
  EXPECT_EQ(pass.Run().totals.bytes, 0);
  EXPECT_TRUE(Exists(pass.documents + "\\Searches\\again.search-ms"));
  ASSERT_EQ(pass.TrackRows().size(), 1u);
  EXPECT_EQ(pass.TrackRows()[0].status, engine::kDone);
}

// Thumbnail caches anywhere below the profile go, hidden and system ones too;
// files that only resemble them, caches outside the profile, and one lying
// directly in the profile (a protected folder, whose own files no walk
// touches) stay. A delThumbs.bat left in the program folder (older
// installations shipped one) is not run: nothing is counted either way.
TEST_F(WindowsTracksTest, ThumbsDeletesTheThumbnailCachesBelowTheProfile) {
  // The profile is a scratch folder, and USERPROFILE is pointed at it below for this test only.
  const std::string profile = pass.root / "Profile Ann";
  // A cache lying directly in the profile folder must stay.
  WriteFile(profile + "\\Thumbs.db", "t");
  WriteFile(profile + "\\Pictures\\Holiday\\Thumbs.db", "t");
  WriteFile(profile + "\\Pictures\\Thumbs.db.bak", "t");
  // A folder named Thumbs.db stays, and so does the photo inside it: only files of that exact name
  // are taken.
  WriteFile(profile + "\\Pictures\\Thumbs.db\\photo.jpg", "t");  // a folder of that name
  WriteFile(profile + "\\Pictures\\photo.jpg", "t");
  WriteFile(pass.root / "elsewhere\\Thumbs.db", "t");
  // Hidden and system attributes must not stop the deletion. This cache is the one file expected
  // to go.
  SetFileAttributesA((profile + "\\Pictures\\Holiday\\Thumbs.db").c_str(),
                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const std::string marker = pass.root / "batch ran.txt";
  WriteFile(pass.program + "\\delThumbs.bat", "@echo off\r\necho done> \"" + marker + "\"\r\n");
  ScopedVariable userProfile("USERPROFILE", profile.c_str());

  pass.Select(kSection, "thumbs");
  const engine::PassOutcome outcome = pass.Run();
  // Gives a batch file started in the background time to write its marker before the check.
  Sleep(300);  // time enough for a batch file started by mistake
  EXPECT_TRUE(Exists(profile + "\\Thumbs.db"));
  EXPECT_FALSE(Exists(profile + "\\Pictures\\Holiday\\Thumbs.db"));
  EXPECT_TRUE(Exists(profile + "\\Pictures\\Thumbs.db.bak"));
  EXPECT_TRUE(Exists(profile + "\\Pictures\\Thumbs.db\\photo.jpg"));
  EXPECT_TRUE(Exists(profile + "\\Pictures\\photo.jpg"));
  EXPECT_TRUE(Exists(pass.root / "elsewhere\\Thumbs.db"));
  EXPECT_FALSE(Exists(marker));
  EXPECT_EQ(outcome.totals.registry, 0);
  // Only the one-byte cache under Holiday counts.
  EXPECT_EQ(outcome.totals.bytes, 1);  // the one cache that went
  ASSERT_EQ(pass.TrackRows().size(), 1u);
  EXPECT_EQ(pass.TrackRows()[0].caption, "Thumbs.db");
  EXPECT_EQ(pass.TrackRows()[0].status, engine::kDone);
}

// The prefix's own profile, whose Documents folder Wine links to the
// runner's home: a cache behind the link belongs to the host and stays,
// while one in a real folder of the profile goes.
TEST_F(WindowsTracksTest, ThumbsNeverLeavesTheProfileThroughALink) {
  // Uses the environment's real USERPROFILE instead of a scratch profile, because only that
  // profile has Documents as a link.
  char buffer[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableA("USERPROFILE", buffer, MAX_PATH), 0u);
  const std::string profile = buffer;
  const std::string documents = profile + "\\Documents";
  const DWORD attributes = GetFileAttributesA(documents.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  // Without the reparse point this test could show nothing, so it stops here instead of passing
  // vacuously.
  ASSERT_TRUE(attributes & FILE_ATTRIBUTE_REPARSE_POINT) << "the test prefix no longer links it";
  const std::string behindLink = documents + "\\murvane-thumbs-probe\\Thumbs.db";
  const std::string inside = profile + "\\murvane-thumbs-probe\\Thumbs.db";
  WriteFile(behindLink, "host");
  WriteFile(inside, "profile");
  // Removes both probe files and their probe folders even when an ASSERT fails. rfind('\\') cuts
  // the file name off to get each folder.
  struct CleanUp {
    std::string behindLink, inside;
    ~CleanUp() {
      for (const std::string& file : {behindLink, inside}) {
        DeleteFileA(file.c_str());
        RemoveDirectoryA(file.substr(0, file.rfind('\\')).c_str());
      }
    }
  } cleanUp{behindLink, inside};

  // The preview comes first. It checks that no reported item lies behind the Documents link before
  // anything is actually erased.
  PreviewRecorder recorder;
  pass.Select(kSection, "thumbs");
  pass.Preview(recorder);
  for (const allerase::ErasedItem& item : recorder.items) {
    EXPECT_EQ(item.path.find(L"\\Documents\\"), std::wstring::npos) << platform::Narrow(item.path);
  }
  // The erasing run must take the cache inside the profile and leave the host's file with its
  // content unchanged.
  pass.Run();
  EXPECT_FALSE(Exists(inside));
  EXPECT_EQ(testing_support::ReadFile(behindLink), "host");
}

TEST_F(WindowsTracksTest, ThumbsWithoutAProfileEndsAtOnce) {
  // Passing nullptr removes USERPROFILE from this process's environment for the test. The old
  // value comes back when userProfile goes.
  ScopedVariable userProfile("USERPROFILE", nullptr);
  pass.Select(kSection, "thumbs");
  const ULONGLONG start = GetTickCount64();
  pass.Run();
  // Without a profile the track must end almost at once rather than walk anything. It still ends
  // "Done".
  EXPECT_LT(GetTickCount64() - start, 5000u);
  ASSERT_EQ(pass.TrackRows().size(), 1u);
  EXPECT_EQ(pass.TrackRows()[0].status, engine::kDone);
}

// The progress values the WINDOWS tracks set, in pass order, whether or not
// they are selected: tracks 2 to 12, 21, 24 and 26.
const std::vector<int> kWindowsProgress = {33, 34, 35, 36, 37, 38, 39, 40, 41, 41, 41, 41, 42, 43};

// Returns the value just before the first 33, followed by at most fourteen values from that 33 on.
// For example, ...31, 32, 33, ..., 43, 44 gives {32, 33, ..., 43}. The result is empty when there
// is no 33 or nothing precedes it.
std::vector<int> WindowsSlice(const std::vector<int>& progress) {
  const auto first = std::find(progress.begin(), progress.end(), 33);
  if (first == progress.end() || first == progress.begin()) return {};
  std::vector<int> slice(first - 1, std::min(progress.end(), first + kWindowsProgress.size()));
  return slice;
}

TEST_F(WindowsTracksTest, ProgressIsSetAtTheSameTracksSelectedOrNot) {
  // The value before the first WINDOWS value must be 32, followed by the fourteen WINDOWS values.
  std::vector<int> expected = {32};
  expected.insert(expected.end(), kWindowsProgress.begin(), kWindowsProgress.end());

  // Nothing is selected, yet the progress values are the same, and no track row is written.
  pass.Run();
  EXPECT_EQ(WindowsSlice(pass.view.progress), expected);
  EXPECT_TRUE(pass.TrackRows().empty());

  // The same pass with every flag written now: the progress must not change, and each track adds
  // one row.
  SelectAllWindowsTracks();
  pass.Run();
  EXPECT_EQ(WindowsSlice(pass.view.progress), expected);
  EXPECT_EQ(pass.TrackRows().size(), std::size(kWindowsRows));
}

// A profile with something for every track, everything selected: the rows in
// pass order, each "Done", and the exact totals.
TEST_F(WindowsTracksTest, EveryTrackSelectedOnAFullProfile) {
  struct CleanUp {
    ~CleanUp() { RemoveTree("C:\\Found.003"); }
  } cleanUp;
  // One item for every track that has something to remove: registry lists, the three temp folders,
  // a Found folder, searches, the bin, the clipboard and a thumbnail cache.
  keys.Value(kCU, kExplorer + "\\RunMRU", "a", "regedit\\1");
  keys.Value(kCU, kComDlg + "\\OpenSaveMRU\\doc", "a");
  keys.Value(kCU, kExplorer + "\\TypedPaths", "url1", "C:\\secret");
  keys.Value(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MostRecentApplication", "Name", "game.exe");
  keys.Value(kCU, kRecentDocs, "MRUListEx", "x");
  WriteFile(pass.root / "Local Settings\\temp\\a.tmp", std::string(100, 'a'));
  WriteFile(pass.windows + "\\temp\\c.tmp", std::string(300, 'c'));
  WriteFile(pass.temp + "\\e.tmp", std::string(400, 'e'));
  WriteFile("C:\\Found.003\\FILE0000.CHK", std::string(1000, '0'));
  WriteFile(pass.documents + "\\Searches\\s.search-ms", std::string(120, 's'));
  PutInRecycleBin(pass.root / "binned.txt", 2000);
  PutTextOnClipboard("secret");
  const std::string profile = pass.root / "Profile";
  WriteFile(profile + "\\Pictures\\Thumbs.db", std::string(700, 't'));
  ScopedVariable userProfile("USERPROFILE", profile.c_str());

  SelectAllWindowsTracks();
  const engine::PassOutcome outcome = pass.Run();

  // RunMRU, OpenSaveMRU with its list, TypedPaths and Direct3D's key, each
  // with its value; the shell clears RecentDocs.
  EXPECT_EQ(outcome.totals.registry, 2 + 3 + 2 + 2);
  // 100 + 300 + 400 + 1000 + 120 + 2000 + 700 = 4620.
  EXPECT_EQ(outcome.totals.bytes, 100 + 300 + 400 + 1000 + 120 + 2000 + 700);
  const auto rows = pass.TrackRows();
  ASSERT_EQ(rows.size(), std::size(kWindowsRows));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].caption, kWindowsRows[i].caption);
    EXPECT_EQ(rows[i].status, engine::kDone) << rows[i].caption;
  }
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kExplorer + "\\RunMRU"));
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kComDlg + "\\OpenSaveMRU"));
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kExplorer + "\\TypedPaths"));
  EXPECT_FALSE(FixedKeys::HasKey(kLM, "SOFTWARE\\Microsoft\\Direct3D\\MostRecentApplication"));
  EXPECT_FALSE(Exists("C:\\Found.003\\FILE0000.CHK"));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(platform::QueryRecycleBin().items, 0);
  EXPECT_FALSE(Exists(profile + "\\Pictures\\Thumbs.db"));
  // A pass with every track selected still ends with exactly one report.
  EXPECT_EQ(pass.view.reports.size(), 1u);
}

// A preview pass changes nothing: bin, clipboard, recent documents, keys and
// files left alone; it reports what it would do and
// comes to the totals the erasing pass then reaches.
TEST_F(WindowsTracksTest, PreviewChangesNothingAndCountsWhatErasingCounts) {
  struct CleanUp {
    ~CleanUp() { RemoveTree("C:\\Found.004"); }
  } cleanUp;
  keys.Value(kCU, kExplorer + "\\RunMRU", "a", "regedit\\1");
  keys.Value(kCU, kExplorer + "\\StreamMRU", "0");
  keys.Value(kCU, kTrayNotify, "IconStreams");
  keys.Value(kCU, kRecentDocs, "MRUListEx", "x");
  WriteFile(pass.root / "Local Settings\\temp\\a.tmp", std::string(100, 'a'));
  // This cache sits in a subfolder, so the preview has to walk the tree to count its 300 bytes as
  // the erasing pass does.
  WriteFile(pass.windows + "\\temp\\sub\\c.tmp", std::string(300, 'c'));
  WriteFile(pass.temp + "\\e.tmp", std::string(400, 'e'));
  WriteFile("C:\\Found.004\\FILE0000.CHK", std::string(1000, '0'));
  WriteFile(pass.documents + "\\Searches\\s.search-ms", std::string(120, 's'));
  PutInRecycleBin(pass.root / "binned.txt", 2000);
  PutTextOnClipboard("secret");
  const std::string profile = pass.root / "Profile";
  WriteFile(profile + "\\Pictures\\Thumbs.db", std::string(700, 't'));
  ScopedVariable userProfile("USERPROFILE", profile.c_str());
  SelectAllWindowsTracks();
  const std::string settingsBefore = testing_support::ReadFile(pass.program + "\\prisd.dat");

  PreviewRecorder recorder;
  const engine::PassOutcome preview = pass.Preview(recorder);

  EXPECT_TRUE(Exists(profile + "\\Pictures\\Thumbs.db"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(platform::QueryRecycleBin().items, 1);
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kRecentDocs));
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kExplorer + "\\RunMRU"));
  EXPECT_TRUE(FixedKeys::HasKey(kCU, kExplorer + "\\StreamMRU"));
  EXPECT_TRUE(FixedKeys::HasValue(kCU, kTrayNotify, "IconStreams"));
  EXPECT_TRUE(Exists(pass.root / "Local Settings\\temp\\a.tmp"));
  EXPECT_TRUE(Exists(pass.windows + "\\temp\\sub\\c.tmp"));
  EXPECT_TRUE(Exists(pass.temp + "\\e.tmp"));
  EXPECT_TRUE(Exists("C:\\Found.004\\FILE0000.CHK"));
  EXPECT_TRUE(Exists(pass.documents + "\\Searches\\s.search-ms"));
  EXPECT_EQ(testing_support::ReadFile(pass.program + "\\prisd.dat"), settingsBefore);
  // HasAction matches a part of an Action item's text, so only these phrases need to appear.
  EXPECT_TRUE(recorder.HasAction(L"recycle bin"));
  EXPECT_TRUE(recorder.HasAction(L"clipboard"));
  EXPECT_TRUE(recorder.HasAction(L"recently opened documents"));
  // Preview items carry wide paths, so the expected path is widened before it is compared.
  const std::wstring thumbs = platform::Widen(profile + "\\Pictures\\Thumbs.db");
  EXPECT_TRUE(std::any_of(recorder.items.begin(), recorder.items.end(),
                          [&](const allerase::ErasedItem& item) {
                            return item.kind == allerase::ItemKind::File && item.path == thumbs;
                          }));
  // A preview writes the same one row per selected track as an erasing pass.
  EXPECT_EQ(pass.TrackRows().size(), std::size(kWindowsRows));

  // The erasing run on the same pass must match the preview's totals and then actually remove the
  // cache and RunMRU.
  const engine::PassOutcome erased = pass.Run();
  EXPECT_EQ(preview.totals.registry, erased.totals.registry);
  EXPECT_EQ(preview.totals.bytes, erased.totals.bytes);
  EXPECT_EQ(erased.totals.bytes, 100 + 300 + 400 + 1000 + 120 + 2000 + 700);
  EXPECT_FALSE(Exists(profile + "\\Pictures\\Thumbs.db"));
  EXPECT_FALSE(FixedKeys::HasKey(kCU, kExplorer + "\\RunMRU"));
}

}  // namespace
