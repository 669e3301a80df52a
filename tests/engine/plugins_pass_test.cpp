// Plug-ins in a pass: the plug-in step and processshell's field rules, the
// lines a plug-in may not run, and what preview and the console show.
#include "engine/processshell.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/cleaning_pass.h"
#include "engine/console_pass.h"
#include "platform/process.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/inifun.h"
#include "primitives/protected_folders.h"
#include "support/recording_view.h"
#include "support/scratch.h"

#include <shlwapi.h>

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::RecordingView;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;
using testing_support::WriteFile;

// Tests how plug-in files are run: by processshell alone through the fixture's Process, and inside
// whole passes through engine::CleanNow and engine::RunConsolePass. The fixture points a
// PassEnvironment at scratch program and profile folders with a fixed NoOffice product. It writes
// plug-ins into the program folder's plus-in subfolder and keeps registry fixtures under a scratch
// HKEY_CURRENT_USER key. The helpers below create and query keys and values through the Win32 API
// directly, so no check depends on the engine. Further tests cover the field readers, the
// locations a line may not touch, and junk files.
bool HasKey(HKEY root, const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Asks only whether the value exists: any type is accepted and no data is read.
bool HasValue(HKEY root, const std::string& subkey, const std::string& name) {
  return RegGetValueA(root, subkey.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

void MakeKey(HKEY root, const std::string& subkey) {
  HKEY key = nullptr;
  if (RegCreateKeyA(root, subkey.c_str(), &key) == ERROR_SUCCESS) RegCloseKey(key);
}

// Writes "x" with its terminating null, 2 bytes. The subkey is created if missing, which several
// tests rely on without calling MakeKey first.
void MakeValue(HKEY root, const std::string& subkey, const std::string& name) {
  RegSetKeyValueA(root, subkey.c_str(), name.c_str(), REG_SZ, "x", 2);
}

// Keeps each reported path, narrowed, in the order the pass reports it, so tests check both which
// items appear and their order.
class CollectingSink : public allerase::EraseSink {
 public:
  void OnItem(const allerase::ErasedItem& item) override {
    items.push_back(platform::Narrow(item.path));
  }
  std::vector<std::string> items;
};

// Rows as they are added, with the status they are added with.
class AddedRowsView : public RecordingView {
 public:
  // Records the status a row is added with, because RecordingView's rows show later updates: a
  // plug-in row is added as "Cleaning Foo" and ends as "Done".
  void AddRow(const std::string& caption, const std::string& status) override {
    added.push_back(caption + "|" + status);
    RecordingView::AddRow(caption, status);
  }
  std::vector<std::string> added;
};

TEST(PluginRootNumber, ReadsDecimalAndHexRootsTheLenientWay) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"-2147483647", -2147483647},
      {"&H80000001", -2147483647},
      {"&h80000002", -2147483646},
      {" - 2147483 647 ", -2147483647},  // blanks are ignored
      {"&O20000000001", -2147483647},
      {"-2147483647.4", -2147483647},
      {"-2147483647xyz", -2147483647},  // reading stops at the first stranger
      {"1.5", 2},
      {"2.5", 2},  // halves go to the even neighbour
      {"1e3", 1000},
      {"1D3", 1000},
      {"abc", 0},
      {"", 0},
      {"&H", 0},
      {"2147483647", 2147483647},
      {"2147483649", std::nullopt},  // too large for 32 bits
      {"-2147483649", std::nullopt},
      {"&H100000000", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& [field, number] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(engine::PluginRootNumber(field), number);
  }
}

TEST(ActionFields, TakeTheTextAfterTheFirstEqualsSignAndSplitAtEveryComma) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"1=a,b,c", {"a", "b", "c"}},    {"a,b", {"a", "b"}},  // no "=": the whole line
      {"k=v=w,x", {"v=w", "x"}},       {"k=", {""}},
      {"k= a , b", {" a ", " b"}},  // blanks stay
      {"k=a,,b,", {"a", "", "b", ""}},
  };
  // An empty value still yields one empty field, and a trailing comma yields a trailing empty
  // field.
  for (const auto& [line, fields] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(engine::ActionFields(line), fields);
  }
}

// Refused: a root, a key right below it, and the first level of places acting as roots:
// SOFTWARE\Wow6432Node, SOFTWARE\Classes and its direct children, and under HKEY_USERS a hive and
// the keys directly in it. Case and extra, leading or trailing backslashes are ignored, so
// "\Software\" counts as Software.
TEST(IsRootOrFirstLevelKey, CoversTheRootsTheirFirstKeysAndTheirOtherNames) {
  const struct {
    HKEY root;
    const char* subkey;
    bool refused;
  } cases[] = {
      {HKEY_CURRENT_USER, "", true},
      {HKEY_CURRENT_USER, "\\", true},
      {HKEY_CURRENT_USER, "\\\\", true},
      {HKEY_CURRENT_USER, "Software", true},
      {HKEY_CURRENT_USER, "\\Software\\", true},
      {HKEY_CURRENT_USER, "Software\\\\", true},
      {HKEY_CURRENT_USER, "Software\\Vendor", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", true},
      {HKEY_LOCAL_MACHINE, "SYSTEM", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Vendor", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes", true},
      {HKEY_LOCAL_MACHINE, "software\\classes\\.txt", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.txt\\OpenWithList", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Classes\\CLSID", true},
      {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet", true},
      {HKEY_LOCAL_MACHINE, "SYSTEM\\ControlSet001", true},
      {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Vendor", false},
      {HKEY_CURRENT_USER, "Software\\Classes\\CLSID", true},
      {HKEY_CLASSES_ROOT, "CLSID", true},
      {HKEY_CLASSES_ROOT, "Wow6432Node\\CLSID", true},
      {HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000000}", false},
      {HKEY_USERS, "S-1-5-21-1-2-3-1000", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1000\\Software", true},
      {HKEY_USERS, ".DEFAULT\\Control Panel", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1000\\Software\\Vendor", false},
      {HKEY_USERS, "S-1-5-21-1-2-3-1000_Classes\\.txt", true},
      {HKEY_CURRENT_CONFIG, "Software", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subkey);
    EXPECT_EQ(engine::IsRootOrFirstLevelKey(c.root, c.subkey), c.refused);
  }
}

class PluginsPassTest : public ::testing::Test {
 protected:
  // appdata and localappdata lines resolve to Roaming and Local below the scratch profile, and the
  // fixed product keeps passes from running any Office detection.
  PluginsPassTest() {
    environment.programFolder = program.path();
    environment.roaming = profile / "Roaming";
    environment.local = profile / "Local";
    environment.officeProduct = [] { return std::string("NoOffice"); };
  }
  // Plug-in files live in the program folder's plus-in subfolder, where a pass reads them from.
  std::string PluginPath(const std::string& file) const { return program / ("plus-in\\" + file); }
  void Plugin(const std::string& file, const std::string& text) const {
    WriteFile(PluginPath(file), text);
  }
  // A scratch subkey under HKCU, as a plug-in line names it.
  std::string Key(const std::string& tail) const { return key.subkey() + "\\" + tail; }

  // A whole pass through CleanNow; with preview set, the items are reported to sink and nothing is
  // erased.
  engine::PassOutcome Run(bool preview = false, allerase::EraseSink* sink = nullptr) {
    engine::PassRequest request;
    request.preview = preview;
    request.sink = sink;
    return engine::CleanNow(environment, view, request);
  }
  // One plug-in file run by processshell alone.
  engine::PassTotals Process(const std::string& text) {
    Plugin("Direct.ppe", text);
    engine::PassTotals totals;
    engine::PassState state;
    engine::TrackRun run(environment, totals, state, view, false);
    engine::processshell(run, PluginPath("Direct.ppe"));
    return totals;
  }

  // program, profile and key are declared before environment and view, so the constructor can
  // point environment at the folders.
  ScratchFolder program;
  ScratchFolder profile;
  ScratchKey key;
  engine::PassEnvironment environment;
  AddedRowsView view;
};

// The fields are: regtree root,key; reg root,key,value name; file base,relative folder,name;
// fileext base,relative folder,extension; folder base,relative folder.
TEST_F(PluginsPassTest, EverySectionKindDoesWhatItsFieldsSay) {
  MakeKey(HKEY_CURRENT_USER, Key("Decimal\\Sub"));
  MakeKey(HKEY_CURRENT_USER, Key("Hex\\Sub"));
  MakeKey(HKEY_CURRENT_USER, Key("TooLarge"));
  MakeValue(HKEY_CURRENT_USER, Key("Values"), "Gone");
  MakeValue(HKEY_CURRENT_USER, Key("Values"), "Kept");
  const std::string data = profile / "Data";
  WriteFile(data + "\\history.dat", std::string(100, 'h'));
  WriteFile(profile / "Upper\\HISTORY.DAT", std::string(7, 'H'));  // another name to the exact rule
  WriteFile(data + "\\sub\\history.dat", std::string(10, 's'));
  WriteFile(data + "\\two.dat", std::string(9, 't'));
  WriteFile(profile / "Roaming\\Vendor\\App\\history.dat", std::string(20, 'r'));
  WriteFile(profile / "Local\\Vendor\\Logs\\a.log", std::string(30, 'a'));
  WriteFile(profile / "Local\\Vendor\\Logs\\B.LOG", std::string(40, 'b'));
  WriteFile(profile / "Local\\Vendor\\Logs\\c.log.bak", std::string(50, 'c'));
  WriteFile(profile / "Local\\Vendor\\Logs\\sub\\d.log", std::string(60, 'd'));
  WriteFile(profile / "Local\\Vendor\\Cache\\x\\y.bin", std::string(70, 'y'));
  testing_support::MakeFolders(profile / "Local\\Vendor\\Parent");

  const engine::PassTotals totals = Process(
      "[regtree]\r\n1=-2147483647," + Key("Decimal") + "\r\n2=&H80000001," + Key("Hex") +
      "\r\n3=2147483649," + Key("TooLarge") +
      "\r\n"
      "[reg]\r\nx=-2147483647," +
      Key("Values") +
      ",Gone\r\n"
      "[file]\r\n1=" +
      data +
      ",,history.dat\r\n"  // base as written, empty relative path
      "2=" +
      data +
      ",\\two.dat\r\n"  // two fields: skipped
      "4=" +
      profile / "Upper" +
      ",,history.dat\r\n"
      "3=appdata,\\Vendor\\App,history.dat\r\n"
      "[fileext]\r\n1=localappdata,\\Vendor\\Logs,LOG\r\n2=localappdata,\\Vendor\\Logs,log\r\n"
      "[folder]\r\n1=localappdata,\\Vendor\\Cache\r\n2=localappdata,\\Vendor\\Parent\\New\r\n");

  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("Decimal")));
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("Hex")));
  // Skipped, because 2147483649 does not fit in 32 bits.
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("TooLarge")));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, Key("Values"), "Gone"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, Key("Values"), "Kept"));
  EXPECT_FALSE(Exists(data + "\\history.dat"));
  // File names match exactly, so a history.dat line leaves HISTORY.DAT.
  EXPECT_TRUE(Exists(profile / "Upper\\HISTORY.DAT"));
  // A file line does not descend into subfolders.
  EXPECT_TRUE(Exists(data + "\\sub\\history.dat"));
  EXPECT_TRUE(Exists(data + "\\two.dat"));
  EXPECT_FALSE(Exists(profile / "Roaming\\Vendor\\App\\history.dat"));
  EXPECT_FALSE(Exists(profile / "Local\\Vendor\\Logs\\a.log"));
  // Extensions match regardless of case, and the LOG and log lines together count each file's
  // bytes once (30 + 40).
  EXPECT_FALSE(Exists(profile / "Local\\Vendor\\Logs\\B.LOG"));
  // The extension must be the last one, and subfolders are not searched.
  EXPECT_TRUE(Exists(profile / "Local\\Vendor\\Logs\\c.log.bak"));
  EXPECT_TRUE(Exists(profile / "Local\\Vendor\\Logs\\sub\\d.log"));
  // A folder line empties the folder, subfolders included, and keeps the folder itself.
  EXPECT_TRUE(Exists(profile / "Local\\Vendor\\Cache"));
  EXPECT_FALSE(Exists(profile / "Local\\Vendor\\Cache\\x"));
  // After the line for a missing Parent\New, that folder exists.
  EXPECT_TRUE(Exists(profile / "Local\\Vendor\\Parent\\New"));

  // Two trees of two keys each, and one value.
  EXPECT_EQ(totals.registry, 2 + 2 + 1);
  // 260 bytes: data's history.dat 100, the roaming history.dat 20, the two logs 30 + 40 and the
  // cache file 70.
  EXPECT_EQ(totals.bytes, 100 + 20 + 30 + 40 + 70);
}

TEST_F(PluginsPassTest, SectionsRunInTheirFixedOrderWhateverTheirOrderInTheFile) {
  MakeKey(HKEY_CURRENT_USER, Key("Tree"));
  MakeValue(HKEY_CURRENT_USER, Key("Values"), "v");
  WriteFile(profile / "Roaming\\F\\f.dat", "f");
  WriteFile(profile / "Roaming\\E\\e.ext", "e");
  WriteFile(profile / "Roaming\\D\\d.bin", "d");
  // With no plug-in list set, the pass finds Order.ppe in the folder and runs it because on=1; the
  // sections are listed almost in reverse of the order they run.
  Plugin("Order.ppe",
         "[name]\r\nappname=Order\r\n[swich]\r\non=1\r\n"
         "[folder]\r\n1=appdata,\\D\r\n[fileext]\r\n1=appdata,\\E,ext\r\n"
         "[file]\r\n1=appdata,\\F,f.dat\r\n[reg]\r\n1=-2147483647," +
             Key("Values") +
             ",v\r\n"
             "[regtree]\r\n1=-2147483647," +
             Key("Tree") + "\r\n");
  CollectingSink sink;
  Run(true, &sink);
  // Reported as regtree, reg, file, fileext, folder, with the folder line giving Roaming\D as one
  // item rather than its file.
  EXPECT_EQ(
      sink.items,
      (std::vector<std::string>{
          "HKEY_CURRENT_USER\\" + Key("Tree"), "HKEY_CURRENT_USER\\" + Key("Values") + "\\v",
          profile / "Roaming\\F\\f.dat", profile / "Roaming\\E\\e.ext", profile / "Roaming\\D"}));
  // A preview erases nothing.
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("Tree")));
  EXPECT_TRUE(Exists(profile / "Roaming\\D\\d.bin"));
}

TEST_F(PluginsPassTest, LinesThatWouldWreckTheSystemAreSkipped) {
  // Keys right below a root, made for the test so the prefix loses nothing
  // if a refusal ever fails.
  const std::string top = "MurvaneTop-" + std::to_string(GetTickCount64());
  MakeKey(HKEY_CURRENT_USER, top + "\\Child");
  MakeKey(HKEY_CLASSES_ROOT, top + "\\Child");
  MakeKey(HKEY_CURRENT_USER, Key("Kept"));
  // This user's own key below HKEY_USERS.
  std::string user;
  char name[256];
  // Finds this user's hive under HKEY_USERS as the one holding the new top-level key, for the line
  // that names the key through HKEY_USERS.
  for (DWORD i = 0; RegEnumKeyA(HKEY_USERS, i, name, sizeof(name)) == ERROR_SUCCESS; ++i) {
    if (HasKey(HKEY_USERS, std::string(name) + "\\" + top)) user = name;
  }
  ASSERT_FALSE(user.empty());
  testing_support::MakeFolders(profile / "Kept");
  WriteFile(profile / "Kept\\k.txt", "k");
  // appdata cannot resolve to a real folder, so lines based on it must erase nothing.
  environment.roaming = "Error";  // a user folder the registry did not give

  // Each line names a root, a key right below one, a root that is not predefined, too few fields,
  // a drive root, an empty base, or a path climbing out of the profile; every one must be skipped.
  const engine::PassTotals totals = Process(
      "[regtree]\r\n"
      "1=-2147483647,\r\n"      // the root itself
      "2=-2147483647,\\\\\r\n"  // the root, written otherwise
      "3=-2147483647," +
      top +
      "\r\n"  // a key right below the root
      "4=-2147483647,\\" +
      top +
      "\\\r\n"
      "5=&H80000003," +
      user + "\\" + top +
      "\r\n"  // the same key through HKEY_USERS
      "6=&H80000002,SOFTWARE\\Classes\\" +
      top +
      "\r\n"  // right below HKEY_CLASSES_ROOT
      "7=&H80000000," +
      top +
      "\r\n"
      "8=0," +
      Key("Kept") +
      "\r\n"  // not a predefined root
      "9=1," +
      Key("Kept") +
      "\r\n"
      "10=&H80000007," +
      Key("Kept") +
      "\r\n"
      "11=-2147483647\r\n"  // too few fields
      "[reg]\r\n1=5," +
      Key("Kept") +
      ",x\r\n"
      "[folder]\r\n1=C:\\,\r\n2=,\\Windows\r\n3=appdata,\\Vendor\r\n4=APPDATA,\\Kept\r\n"
      "[file]\r\n1=C:,\\,boot.ini\r\n"
      "[fileext]\r\n1=" +
      profile.path() + "\\..\\..\\..\\..\\..\\..,,txt\r\n");

  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, top + "\\Child"));
  EXPECT_TRUE(HasKey(HKEY_CLASSES_ROOT, top + "\\Child"));
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("Kept")));
  EXPECT_TRUE(Exists(profile / "Kept\\k.txt"));
  // Nothing is counted: every line was refused before erasing.
  EXPECT_EQ(totals.registry, 0);
  EXPECT_EQ(totals.bytes, 0);
  // Removes the root-level keys the test made, since they sit outside the scratch key.
  SHDeleteKeyA(HKEY_CURRENT_USER, top.c_str());
  SHDeleteKeyA(HKEY_CLASSES_ROOT, top.c_str());
}

// Every application keeps its settings in the application-data folders: a
// plug-in empties a folder of its own application, never one of them.
TEST_F(PluginsPassTest, FolderLinesNeverEmptyTheApplicationDataFolders) {
  WriteFile(profile / "Roaming\\Other\\settings.ini", "o");
  WriteFile(profile / "Local\\Other\\cache.bin", "c");
  WriteFile(profile / "Roaming\\Vendor\\App\\cache.bin", "v");
  const engine::PassTotals totals = Process(
      "[folder]\r\n1=appdata,\r\n2=appdata,\\\r\n3=localappdata,\\.\r\n"
      "4=localappdata,\\..\r\n5=" +
      profile.path() + ",\r\n6=" + profile / "ROAMING" + ",\r\n7=appdata,\\Vendor\\App\r\n");
  EXPECT_TRUE(Exists(profile / "Roaming\\Other\\settings.ini"));
  EXPECT_TRUE(Exists(profile / "Local\\Other\\cache.bin"));
  // A folder of its own application below them is emptied as asked.
  EXPECT_FALSE(Exists(profile / "Roaming\\Vendor\\App\\cache.bin"));
  EXPECT_TRUE(Exists(profile / "Roaming\\Vendor\\App"));
  // 1 byte: only Vendor\App's cache.bin.
  EXPECT_EQ(totals.bytes, 1);
}

// The system and user folders of the primitives' rule, as a plug-in would
// name them: each kind of line erases nothing where the rule refuses its kind
// of erasure (a named file may go where emptying may not). A folder the rule
// does not name is left out here rather than handed to a line that would
// empty it.
TEST_F(PluginsPassTest, FoldersTheErasurePrimitivesProtectAreSkipped) {
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string home = platform::EnvironmentVariable("USERPROFILE").value_or("");
  const std::string folders[] = {"C:\\",
                                 windows,
                                 std::string(windows) + "\\system32",
                                 home,
                                 home + "\\Documents",
                                 home + "\\Desktop",
                                 home + "\\AppData",
                                 "C:\\users",
                                 "C:\\Program Files"};
  struct Line {
    const char* text;  // "%" stands for the folder
    allerase::Erasure erasure;
  };
  const Line lines[] = {
      {"[fileext]\r\n1=%,,txt\r\n", allerase::Erasure::NamedInFolder},
      {"[file]\r\n1=%,,murvane-probe.txt\r\n", allerase::Erasure::NamedInFolder},
      {"[folder]\r\n1=%,\r\n", allerase::Erasure::Wholesale},
  };
  int checked = 0;
  for (const std::string& folder : folders) {
    for (const Line& line : lines) {
      SCOPED_TRACE(folder + " " + line.text);
      // FolderRefusal picks the folder and erasure pairs to try, so the test follows the
      // primitives' rule. Each tried line would reach the probe: fileext by its extension, file by
      // its name, folder by emptying.
      if (!allerase::FolderRefusal(folder, line.erasure)) continue;
      ++checked;
      // Avoids a doubled backslash after a folder that already ends in one, such as C:\.
      const std::string probe = folder + (folder.back() == '\\' ? "" : "\\") + "murvane-probe.txt";
      WriteFile(probe, "p");
      std::string text = line.text;
      // Puts the folder in place of the single %.
      text.replace(text.find('%'), 1, folder);
      const engine::PassTotals totals = Process(text);
      EXPECT_TRUE(Exists(probe));
      EXPECT_EQ(totals.bytes, 0);
      DeleteFileA(probe.c_str());
    }
  }
  // At least 10 pairs must actually be tried, so the loop cannot pass by skipping nearly
  // everything.
  EXPECT_GE(checked, 10);
}

TEST_F(PluginsPassTest, EachMarkedPluginHasItsRowAndCountsOnlyWhatItErased) {
  MakeKey(HKEY_CURRENT_USER, Key("Foo"));
  Plugin("Foo.ppe", "[regtree]\r\n1=-2147483647," + Key("Foo") + "\r\n");
  // Missing has no file, yet it still gets its row and ends Done.
  environment.markedPlugins = [] { return std::vector<std::string>{"Foo", "Missing"}; };
  const engine::PassOutcome outcome = Run();

  // Rows are added as "Cleaning <name>" and later set to Done; the last row is the completion line
  // with an empty status.
  EXPECT_EQ(view.added, (std::vector<std::string>{"Foo|Cleaning Foo", "Missing|Cleaning Missing",
                                                  "Task complete Successfully!|"}));
  ASSERT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(view.rows[0].status, "Done");
  EXPECT_EQ(view.rows[1].status, "Done");
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("Foo")));
  // The one key Foo erased; a plug-in adds nothing of its own.
  EXPECT_EQ(outcome.totals.registry, 1);
  EXPECT_EQ(outcome.totals.bytes, 0);
  // The plug-ins run after the progress value 80 and before 97.
  const auto at = [&](int value) {
    return std::find(view.progress.begin(), view.progress.end(), value) - view.progress.begin();
  };
  EXPECT_LT(at(80), at(97));
  EXPECT_EQ(view.statusLine, "Task complete Successfully!");
}

// Without a settings window (the console program) the pass fills the list
// from the plug-in folder itself, as the window's load would.
TEST_F(PluginsPassTest, WithoutAListThePassReadsThePluginFolder) {
  MakeKey(HKEY_CURRENT_USER, Key("ListedAsFoo"));
  MakeKey(HKEY_CURRENT_USER, Key("FooFile"));
  MakeKey(HKEY_CURRENT_USER, Key("Off"));
  // Bar.PPE is listed as Foo, so the pass runs Foo.ppe, not Bar.PPE.
  Plugin("Bar.PPE", "[name]\r\nappname=Foo\r\n[swich]\r\non=1\r\n[regtree]\r\n1=-2147483647," +
                        Key("ListedAsFoo") + "\r\n");
  Plugin("Foo.ppe", "[name]\r\nappname=Zed\r\n[swich]\r\non=0\r\n[regtree]\r\n1=-2147483647," +
                        Key("FooFile") + "\r\n");
  // on=yes is not 1, so Off is left out.
  Plugin("Off.Ppe", "[name]\r\nappname=Off\r\n[swich]\r\non=yes\r\n[regtree]\r\n1=-2147483647," +
                        Key("Off") + "\r\n");
  // Files are listed under their appname, but the pass runs <listed name>.ppe: Foo.ppe runs though
  // switched off, Bar.PPE does not, and a .PPE file is read like .ppe.
  Run();
  // Only Foo gets a row: Zed is switched off and Off's switch is not 1.
  EXPECT_EQ(view.added,
            (std::vector<std::string>{"Foo|Cleaning Foo", "Task complete Successfully!|"}));
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("ListedAsFoo")));
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("FooFile")));
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("Off")));
}

TEST_F(PluginsPassTest, TheConsoleCleansAndPreviewsEveryPluginLine) {
  MakeKey(HKEY_CURRENT_USER, Key("App\\Recent"));
  WriteFile(program / "junk\\old.tmp", std::string(12, 'j'));
  Plugin("App.ppe", "[name]\r\nappname=App\r\n[swich]\r\non=1\r\n[regtree]\r\n1=-2147483647," +
                        Key("App\\Recent") + "\r\n[fileext]\r\n1=" + program / "junk" +
                        ",,tmp\r\n");
  std::ostringstream preview;
  // In preview each plug-in prints its name, then an indented line per item with its kind and, for
  // files, its size; nothing is erased.
  engine::RunConsolePass(program.path(), preview, true);
  EXPECT_NE(preview.str().find("App\n  registry key with its subkeys: HKEY_CURRENT_USER\\" +
                               Key("App\\Recent") + "\n  file: " + program / "junk\\old.tmp" +
                               " (12 bytes)\n"),
            std::string::npos)
      << preview.str();
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("App\\Recent")));
  EXPECT_TRUE(Exists(program / "junk\\old.tmp"));

  std::ostringstream clean;
  // Cleaning prints each plug-in's name and status separated by a tab.
  engine::RunConsolePass(program.path(), clean, false);
  EXPECT_EQ(clean.str().substr(0, 9), "App\tDone\n") << clean.str();
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("App\\Recent")));
  EXPECT_FALSE(Exists(program / "junk\\old.tmp"));
}

// The example the program ships (copied beside the test programs with the
// rest of the program's files) shows every section, and every line of it
// works.
TEST_F(PluginsPassTest, TheShippedExampleErasesWhatItsLinesName) {
  // Read from beside the test program, then written into the scratch plug-in folder so it runs
  // against the scratch profile.
  const std::string example = platform::ExecutableFolder() + "\\plus-in\\Quillnote.ppe";
  ASSERT_TRUE(Exists(example));
  Plugin("Quillnote.ppe", ReadFile(example));
  const std::string app = "Software\\Quillnote\\Quillnote 3";
  MakeKey(HKEY_CURRENT_USER, app + "\\Recent Notes\\1");
  MakeKey(HKEY_CURRENT_USER, app + "\\Search History");
  MakeValue(HKEY_CURRENT_USER, app + "\\Settings", "LastNotebook");
  WriteFile(profile / "Roaming\\Quillnote\\Quillnote 3\\recent.xml", "r");
  WriteFile(profile / "Local\\Quillnote\\Quillnote 3\\Logs\\today.log", "l");
  WriteFile(profile / "Local\\Quillnote\\Quillnote 3\\Thumbnails\\1.png", "t");
  // Named in the list, so it runs even though its switch is off.
  environment.markedPlugins = [] { return std::vector<std::string>{"Quillnote"}; };

  CollectingSink sink;
  Run(true, &sink);
  // The Recent Notes tree is one item despite its subkey, and Thumbnails is reported as a folder
  // item.
  EXPECT_EQ(sink.items,
            (std::vector<std::string>{"HKEY_CURRENT_USER\\" + app + "\\Recent Notes",
                                      "HKEY_CURRENT_USER\\" + app + "\\Search History",
                                      "HKEY_CURRENT_USER\\" + app + "\\Settings\\LastNotebook",
                                      profile / "Roaming\\Quillnote\\Quillnote 3\\recent.xml",
                                      profile / "Local\\Quillnote\\Quillnote 3\\Logs\\today.log",
                                      profile / "Local\\Quillnote\\Quillnote 3\\Thumbnails"}));
  // It ships switched off.
  EXPECT_EQ(Inifun::ReadIniValue(example, "swich", "on"), "0");
  EXPECT_EQ(Inifun::ReadIniValue(example, "name", "appname"), "Quillnote");
  // The example's key lies outside the scratch key, so the test removes it itself.
  SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quillnote");
}

TEST_F(PluginsPassTest, BadPluginFilesNeverCrashOrHang) {
  MakeKey(HKEY_CURRENT_USER, Key("Kept"));
  // Fixed seed 7, so the noise is the same on every run.
  std::mt19937 random(7);
  std::string noise(100000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string many = "[regtree]\r\n";
  for (int i = 0; i < 10000; ++i) {
    many += std::to_string(i) + "=-2147483647," + Key("Absent" + std::to_string(i)) + "\r\n";
  }
  many += "[file]\r\n";
  for (int i = 0; i < 10000; ++i) many += "line without an equals sign or fields\r\n";
  const std::string longPath = "C:\\" + std::string(1000, 'z');
  // Random bytes, random bytes after a header, 10,000 lines to absent keys plus 10,000 lines
  // without '=', 1000-character paths, and text with no sections.
  const std::string cases[] = {
      noise,
      "[regtree]\r\n" + noise,
      many,
      "[folder]\r\n1=" + longPath + ",\\x\r\n[file]\r\n1=" + longPath +
          ",\\y,z\r\n[regtree]\r\n1=-2147483647," + std::string(1000, 'k') + "\\x\r\n",
      "no sections at all\r\njust=lines\r\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 30));
    Process(text);
    // Only Kept surviving is checked; returning at all shows no crash or hang.
    EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("Kept")));
  }
  // All 10,000 lines of a long section are read, none cut in half.
  std::string last = "[regtree]\r\n";
  for (int i = 0; i < 9999; ++i)
    last += std::to_string(i) + "=-2147483647," + Key("Absent") + "\r\n";
  MakeKey(HKEY_CURRENT_USER, Key("Last\\Below"));
  // The last of 10,000 lines, reached only if every earlier line was read in full.
  last += "z=-2147483647," + Key("Last\\Below") + "\r\n";
  Process(last);
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, Key("Last\\Below")));
  // A tree line removes the named key and what lies below it, not its parent.
  EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, Key("Last")));
}

}  // namespace
