// Definitions run over a profile the test builds: Chromium-style profiles
// (User Data\Default and User Data\Profile 1), a Firefox-style profile
// folder, an application with exclusions and one that is not installed.
#include <gtest/gtest.h>

#include <set>

#include "definitions/definition_set.h"
#include "definitions/runner.h"
#include "definitions_fixture.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "support/scratch.h"

namespace definitions {
namespace {

using definitions_testing::RecordingSink;
using definitions_testing::Snapshot;
using definitions_testing::TakeSnapshot;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;
using testing_support::WriteFile;

// Builds a fresh profile tree, program folder and registry key for each test. SetUp fills all
// three before a test loads the definitions from them.
class DefinitionsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string chrome = profile / "Local\\Google\\Chrome\\User Data";
    WriteFile(chrome + "\\Local State", "state");
    WriteFile(chrome + "\\Default\\Network\\Cookies", "cookies-default");
    WriteFile(chrome + "\\Default\\Network\\Cookies-journal", "j");
    WriteFile(chrome + "\\Default\\Network\\TransportSecurity", "hsts");
    WriteFile(chrome + "\\Default\\Cache\\Cache_Data\\f_000001", "cache-one");
    WriteFile(chrome + "\\Default\\Cache\\Cache_Data\\index", "index");
    WriteFile(chrome + "\\Profile 1\\Network\\Cookies", "cookies-profile-1");
    WriteFile(chrome + "\\Profile 1\\Cache\\Cache_Data\\f_000002", "cache-two");
    WriteFile(chrome + "\\Profile 1\\Bookmarks", "bookmarks");
    // Kept because the Prof* exclusion matches only Profile 1. The Default journal has no such
    // exclusion and is removed.
    WriteFile(chrome + "\\Profile 1\\Network\\Cookies-journal", "kept by a wildcard exclusion");
    // A second browser folder, reached only by the Chrome* wildcard in the cookies FileKey. The
    // cache FileKey names the exact folder, so it misses this one.
    WriteFile(profile / "Local\\Google\\Chrome Beta\\User Data\\Default\\Network\\Cookies", "beta");

    const std::string firefox = profile / "Roaming\\Mozilla\\Firefox\\Profiles\\ab12.default";
    WriteFile(firefox + "\\sessionstore.jsonlz4", "session");
    WriteFile(firefox + "\\places.sqlite", "history");
    WriteFile(firefox + "\\sessionstore-backups\\recovery.jsonlz4", "backup");
    // The cache files sit under Local while the session files sit under Roaming. The session
    // entry's DetectFile checks only the Roaming folder.
    WriteFile(profile / "Local\\Mozilla\\Firefox\\Profiles\\ab12.default\\cache2\\entries\\E1",
              "entry");
    WriteFile(profile / "Local\\Mozilla\\Firefox\\Profiles\\ab12.default\\cache2\\index", "i");

    const std::string tooly = profile / "Roaming\\Tooly";
    WriteFile(tooly + "\\x.tmp", "top tmp");
    WriteFile(tooly + "\\logs\\y.tmp", "nested tmp");
    // Under logs, a.log and sub\c.log match. keep.log is excluded by name and Keep\d.log by the
    // PATH exclusion. Removing Empty\e.log leaves its folder empty for REMOVESELF to take.
    WriteFile(tooly + "\\logs\\a.log", "a");
    WriteFile(tooly + "\\logs\\keep.log", "keep");
    WriteFile(tooly + "\\logs\\sub\\c.log", "c");
    WriteFile(tooly + "\\logs\\Keep\\d.log", "d");
    WriteFile(tooly + "\\logs\\Empty\\e.log", "e");

    // Only a file is made for the absent entry. Neither its Detect key nor its DetectFile exists,
    // so the entry must not be detected.
    WriteFile(profile / "Roaming\\Absent\\data.bin", "not installed");

    // Tooly\Recent holds one value, Tooly\Keep is empty and excluded by ExcludeKey3, and Tooly
    // itself carries the value LastFolder. The value size 2 counts each one-letter string's
    // terminating null.
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, (scratchKey.subkey() + "\\Tooly\\Recent").c_str(), &key);
    RegSetValueExA(key, "File1", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2);
    RegCloseKey(key);
    RegCreateKeyA(HKEY_CURRENT_USER, (scratchKey.subkey() + "\\Tooly\\Keep").c_str(), &key);
    RegCloseKey(key);
    RegCreateKeyA(HKEY_CURRENT_USER, (scratchKey.subkey() + "\\Tooly").c_str(), &key);
    RegSetValueExA(key, "LastFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>("b"), 2);
    RegCloseKey(key);

    // The scratch key in HKCU form, the form in which Detect, RegKey1 and the REG exclusion name
    // it.
    const std::string reg = "HKCU\\" + scratchKey.subkey();
    // Six sections. The only ExcludeKey of Broken Exclusion uses %Nowhere%, which ProfileFolders
    // never sets. That exclusion cannot be read, and the test expects the key to be refused rather
    // than run; run, its RECURSE *.* would empty Roaming\Tooly, y.tmp included.
    WriteFile(program / "winapp2.ini",
              "[Chrome Cookies *]\n"
              "LangSecRef=3029\n"
              "SpecialDetect=DET_CHROME\n"
              "FileKey1=%LocalAppData%\\Google\\Chrome*\\User Data\\*\\Network|Cookies;Cookies-journal\n"
              "ExcludeKey1=FILE|%LocalAppData%\\Google\\Chrome\\User Data\\Prof*\\Network\\|Cookies-journal\n"
              "\n"
              "[Chrome Cache *]\n"
              "LangSecRef=3029\n"
              "SpecialDetect=DET_CHROME\n"
              "FileKey1=%LocalAppData%\\Google\\Chrome\\User Data\\*\\Cache|*.*|REMOVESELF\n"
              "\n"
              "[Firefox Session *]\n"
              "LangSecRef=3026\n"
              "DetectFile=%AppData%\\Mozilla\\Firefox\n"
              "FileKey1=%AppData%\\Mozilla\\Firefox\\Profiles\\*|sessionstore*.jsonlz4|RECURSE\n"
              "FileKey2=%LocalAppData%\\Mozilla\\Firefox\\Profiles\\*\\cache2|*.*|RECURSE\n"
              "\n"
              "[Tooly *]\n"
              "LangSecRef=3024\n"
              "Detect=" + reg + "\\Tooly\n"
              "FileKey1=%AppData%\\Tooly|*.tmp\n"
              "FileKey2=%AppData%\\Tooly\\logs|*.log|REMOVESELF\n"
              "ExcludeKey1=FILE|%AppData%\\Tooly\\logs\\|keep.log\n"
              "ExcludeKey2=PATH|%AppData%\\Tooly\\logs\\Keep\\|*.log\n"
              "RegKey1=" + reg + "\\Tooly\n"
              "ExcludeKey3=REG|" + reg + "\\Tooly\\Keep\n"
              "\n"
              "[Broken Exclusion *]\n"
              "FileKey1=%AppData%\\Tooly|*.*|RECURSE\n"
              "ExcludeKey1=PATH|%Nowhere%\\Tooly\\|*.*\n"
              "\n"
              "[Absent App *]\n"
              "Detect=" + reg + "\\Absent\n"
              "DetectFile=%ProgramFiles%\\Absent\\absent.exe\n"
              "FileKey1=%AppData%\\Absent|*.*|RECURSE\n");
  }

  // Reads the definitions file from the program folder and resolves its variables through the
  // profile's folders.
  DefinitionSet Load() {
    return LoadDefinitionSet(program.path(), definitions_testing::ProfileFolders(profile.path()),
                             6.1);
  }

  ScratchFolder profile;
  ScratchFolder program;
  ScratchKey scratchKey;
};

// Any failure to open the key for reading counts as the key being absent.
bool KeyExists(const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

TEST_F(DefinitionsEndToEnd, DetectsInstalledApplicationsOnly) {
  const DefinitionSet set = Load();
  // All six sections are loaded, whether detected or not. detected is indexed like entries, and
  // the loaded names lack the trailing " *".
  ASSERT_EQ(set.entries.size(), 6u);
  std::map<std::string, bool> detected;
  for (size_t i = 0; i < set.entries.size(); ++i) detected[set.entries[i].name] = set.detected[i];
  EXPECT_TRUE(detected["Chrome Cookies"]);
  EXPECT_TRUE(detected["Chrome Cache"]);
  EXPECT_TRUE(detected["Firefox Session"]);
  EXPECT_TRUE(detected["Tooly"]);
  EXPECT_FALSE(detected["Absent App"]);
  // Entries keep file order, so index 0 is the cookies section. The expected category does not
  // appear anywhere in the section's text.
  EXPECT_EQ(set.entries[0].category, "Google Chrome");
}

TEST_F(DefinitionsEndToEnd, PreviewListsExactlyWhatCleanRemoves) {
  const DefinitionSet set = Load();
  const Snapshot before = TakeSnapshot(profile.path());

  RecordingSink sink;
  std::vector<std::string> refusals;
  // Records each refused key with its reason. The same callback serves both the preview and the
  // clean.
  const RefusalReport refused = [&](const std::string& key, const std::string& reason) {
    refusals.push_back(key + " (" + reason + ")");
  };
  RunTotals previewTotals;
  {
    // While the scope lives, items go to the sink and nothing is removed. The scope closes before
    // the clean loop, so that loop really erases.
    allerase::PreviewScope scope(sink);
    for (size_t i = 0; i < set.entries.size(); ++i) {
      if (!set.detected[i]) continue;
      const RunTotals totals = RunEntry(set.entries[i], set.folders, refused);
      previewTotals.bytes += totals.bytes;
      previewTotals.registry += totals.registry;
    }
  }
  EXPECT_EQ(TakeSnapshot(profile.path()), before) << "a preview changed the profile";
  EXPECT_TRUE(KeyExists(scratchKey.subkey() + "\\Tooly\\Recent"));
  // Only the key whose exclusion names %Nowhere% is refused, and it is quoted exactly as written
  // in the file.
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0],
            "%AppData%\\Tooly|*.*|RECURSE (an ExcludeKey of the entry cannot be read)");
  refusals.clear();

  RunTotals cleanTotals;
  for (size_t i = 0; i < set.entries.size(); ++i) {
    if (!set.detected[i]) continue;
    const RunTotals totals = RunEntry(set.entries[i], set.folders, refused);
    cleanTotals.bytes += totals.bytes;
    cleanTotals.registry += totals.registry;
  }
  const Snapshot after = TakeSnapshot(profile.path());

  // What went, relative to the profile.
  std::set<std::string> removed;
  // Collects the paths in the first snapshot that are missing from the second. Changes in content
  // are checked separately below.
  for (const auto& [path, content] : before) {
    if (!after.count(path)) removed.insert(path);
  }
  const std::string chrome = "Local\\Google\\Chrome\\User Data\\";
  // The Cache folders go with REMOVESELF because they held only matching files, while Profile 1
  // stays because it still holds Bookmarks. logs\sub and logs\Empty go once emptied, but logs
  // stays for keep.log and Keep. cache2\entries stays because RECURSE removes only files.
  const std::set<std::string> expected = {
      chrome + "Default\\Network\\Cookies",
      chrome + "Default\\Network\\Cookies-journal",
      chrome + "Profile 1\\Network\\Cookies",
      "Local\\Google\\Chrome Beta\\User Data\\Default\\Network\\Cookies",
      chrome + "Default\\Cache",
      chrome + "Default\\Cache\\Cache_Data",
      chrome + "Default\\Cache\\Cache_Data\\f_000001",
      chrome + "Default\\Cache\\Cache_Data\\index",
      chrome + "Profile 1\\Cache",
      chrome + "Profile 1\\Cache\\Cache_Data",
      chrome + "Profile 1\\Cache\\Cache_Data\\f_000002",
      "Roaming\\Mozilla\\Firefox\\Profiles\\ab12.default\\sessionstore.jsonlz4",
      "Local\\Mozilla\\Firefox\\Profiles\\ab12.default\\cache2\\entries\\E1",
      "Local\\Mozilla\\Firefox\\Profiles\\ab12.default\\cache2\\index",
      "Roaming\\Tooly\\x.tmp",
      "Roaming\\Tooly\\logs\\a.log",
      "Roaming\\Tooly\\logs\\sub",
      "Roaming\\Tooly\\logs\\sub\\c.log",
      "Roaming\\Tooly\\logs\\Empty",
      "Roaming\\Tooly\\logs\\Empty\\e.log",
  };
  EXPECT_EQ(removed, expected);

  // Everything that stayed is byte for byte what it was (folders with
  // RECURSE stay; REMOVESELF keeps a folder that still holds a file).
  for (const auto& [path, content] : after) {
    ASSERT_TRUE(before.count(path)) << path;
    EXPECT_EQ(before.at(path), content) << path;
  }
  EXPECT_TRUE(after.count("Local\\Mozilla\\Firefox\\Profiles\\ab12.default\\cache2\\entries"));
  EXPECT_TRUE(after.count("Roaming\\Tooly\\logs\\keep.log"));
  EXPECT_TRUE(after.count(chrome + "Profile 1\\Network\\Cookies-journal"));
  EXPECT_TRUE(after.count("Roaming\\Tooly\\logs\\Keep\\d.log"));
  EXPECT_TRUE(after.count("Roaming\\Tooly\\logs\\y.tmp"));
  EXPECT_TRUE(after.count("Roaming\\Absent\\data.bin"));
  EXPECT_TRUE(after.count(
      "Roaming\\Mozilla\\Firefox\\Profiles\\ab12.default\\sessionstore-backups\\recovery.jsonlz4"));

  // The preview named each removed file and folder, and nothing else.
  std::set<std::string> previewed;
  for (const allerase::ErasedItem& item : sink.items) {
    if (item.kind != allerase::ItemKind::File && item.kind != allerase::ItemKind::Folder) continue;
    const std::string path = platform::Narrow(item.path);
    // Sink paths are wide strings. Each must lie under the profile root, and is cut to a relative
    // path so it can be compared with the removed set.
    ASSERT_EQ(path.compare(0, profile.path().size() + 1, profile.path() + "\\"), 0) << path;
    previewed.insert(path.substr(profile.path().size() + 1));
  }
  EXPECT_EQ(previewed, expected);
  // Equal totals show that the preview counts what the clean frees; the next check rules out both
  // being zero.
  EXPECT_EQ(previewTotals.bytes, cleanTotals.bytes);
  EXPECT_GT(cleanTotals.bytes, 0);

  // The registry: the key went but its excluded subkey, with the path to it.
  EXPECT_FALSE(KeyExists(scratchKey.subkey() + "\\Tooly\\Recent"));
  EXPECT_TRUE(KeyExists(scratchKey.subkey() + "\\Tooly\\Keep"));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (scratchKey.subkey() + "\\Tooly").c_str(), 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  // LastFolder sits directly on Tooly. It was removed even though Tooly stayed, kept by its
  // excluded subkey Keep.
  EXPECT_NE(RegQueryValueExA(key, "LastFolder", nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(cleanTotals.registry, 2);  // the value LastFolder and the key Recent
  // The preview counted the same two registry items, without removing them.
  EXPECT_EQ(previewTotals.registry, cleanTotals.registry);
}

}  // namespace
}  // namespace definitions
