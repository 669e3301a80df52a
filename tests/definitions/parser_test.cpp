#include <gtest/gtest.h>

#include <random>
#include <string>

#include "definitions/parser.h"

namespace definitions {
namespace {

// One entry's text with one key line; what the parser kept of it.
Entry ParseOne(const std::string& lines) {
  const std::vector<Entry> entries = ParseDefinitions("[App *]\n" + lines + "\n", "t.ini");
  EXPECT_EQ(entries.size(), 1u);
  return entries.empty() ? Entry{} : entries[0];
}

struct KeyCase {
  const char* line;
  size_t fileKeys;
  size_t regKeys;
  size_t excludes;
  size_t detect;
  size_t detectFiles;
};

TEST(DefinitionsParser, KeyTable) {
  const KeyCase kCases[] = {
      // Every kind, numbered and not.
      {"FileKey1=%AppData%\\App|*.log", 1, 0, 0, 0, 0},
      {"FileKey=%AppData%\\App|*.log", 1, 0, 0, 0, 0},
      {"filekey12=%appdata%\\App|*.log;*.tmp|RECURSE", 1, 0, 0, 0, 0},
      {"FileKey1=%LOCALAPPDATA%\\App|cache?.bin|removeself", 1, 0, 0, 0, 0},
      {"RegKey1=HKCU\\Software\\App", 0, 1, 0, 0, 0},
      {"RegKey=HKEY_CURRENT_USER\\Software\\App|Recent", 0, 1, 0, 0, 0},
      {"RegKey1=HKLM\\Software\\App", 0, 1, 0, 0, 0},
      {"RegKey1=HKU\\.DEFAULT\\Software\\App", 0, 1, 0, 0, 0},
      {"RegKey1=HKCR\\App.File", 0, 1, 0, 0, 0},
      {"RegKey1=HKCC\\Software\\App", 0, 1, 0, 0, 0},
      {"ExcludeKey1=FILE|%AppData%\\App\\|keep.txt", 0, 0, 1, 0, 0},
      {"ExcludeKey1=FILE|%AppData%\\App\\keep.txt", 0, 0, 1, 0, 0},
      {"ExcludeKey1=PATH|%AppData%\\App\\|*.db", 0, 0, 1, 0, 0},
      {"ExcludeKey1=PATH|%AppData%\\App\\Keep\\", 0, 0, 1, 0, 0},
      {"ExcludeKey1=REG|HKCU\\Software\\App\\Keep", 0, 0, 1, 0, 0},
      {"Detect=HKCU\\Software\\App", 0, 0, 0, 1, 0},
      {"Detect1=HKEY_LOCAL_MACHINE\\Software\\App", 0, 0, 0, 1, 0},
      {"DetectFile=%ProgramFiles%\\App\\app.exe", 0, 0, 0, 0, 1},
      {"DetectFile2=%LocalAppData%\\App*", 0, 0, 0, 0, 1},
      // Malformed: skipped.
      {"FileKey1=%AppData%\\App", 0, 0, 0, 0, 0},                    // | missing
      {"FileKey1=%AppData%\\App||*.log", 0, 0, 0, 0, 0},             // | doubled
      {"FileKey1=%AppData%\\App|", 0, 0, 0, 0, 0},                   // empty patterns
      {"FileKey1=%AppData%\\App| ; ;", 0, 0, 0, 0, 0},               // only empty patterns
      {"FileKey1=|*.log", 0, 0, 0, 0, 0},                            // no path
      {"FileKey1=%AppData%\\App|*.log|RECURSE|REMOVESELF", 0, 0, 0, 0, 0},
      {"FileKey1=%AppData%\\App|*.log|DEEP", 0, 0, 0, 0, 0},         // unknown flag
      {"FileKey1=%AppData%\\App|..\\*.log", 0, 0, 0, 0, 0},          // pattern with a folder
      {"FileKey1=%NoSuchFolder%\\App|*.log", 0, 0, 0, 0, 0},         // unknown variable
      {"FileKey1=%AppData\\App|*.log", 0, 0, 0, 0, 0},               // % not closed
      {"FileKey1=%LocalAppData%\\..\\..|*|RECURSE", 1, 0, 0, 0, 0},  // kept, to be refused
      {"ExcludeKey1=PATH|%AppData%\\..\\", 0, 0, 0, 0, 0},
      {"DetectFile=%AppData%\\..\\App", 0, 0, 0, 0, 0},
      {"FileKeyX=%AppData%\\App|*.log", 0, 0, 0, 0, 0},              // not a number
      {"RegKey1=HKXX\\Software\\App", 0, 0, 0, 0, 0},                // unknown root
      {"RegKey1=HKCU", 0, 0, 0, 0, 0},                               // the root itself
      {"RegKey1=HKCU\\", 0, 0, 0, 0, 0},
      {"RegKey1=HKCU\\Software\\App|", 0, 0, 0, 0, 0},               // empty value name
      {"RegKey1=HKCU\\Software\\App|a|b", 0, 0, 0, 0, 0},
      {"RegKey1=HKCU\\Software\\App*", 0, 0, 0, 0, 0},               // no wildcards
      {"ExcludeKey1=DIR|%AppData%\\App", 0, 0, 0, 0, 0},
      {"ExcludeKey1=FILE|%AppData%\\App\\|*.txt", 0, 0, 0, 0, 0},    // a file, not a pattern
      {"ExcludeKey1=REG|HKQQ\\Software", 0, 0, 0, 0, 0},
      {"Detect=Software\\App", 0, 0, 0, 0, 0},
      {"DetectFile=%Nowhere%\\App", 0, 0, 0, 0, 0},
      {"NoSuchKey=whatever", 0, 0, 0, 0, 0},                         // unknown key
      {"FileKey1", 0, 0, 0, 0, 0},                                   // no =
      {"=%AppData%\\App|*.log", 0, 0, 0, 0, 0},
      {"; FileKey1=%AppData%\\App|*.log", 0, 0, 0, 0, 0},            // comment
      {"", 0, 0, 0, 0, 0},
  };
  for (const KeyCase& row : kCases) {
    SCOPED_TRACE(row.line);
    const Entry entry = ParseOne(row.line);
    EXPECT_EQ(entry.fileKeys.size(), row.fileKeys);
    EXPECT_EQ(entry.regKeys.size(), row.regKeys);
    EXPECT_EQ(entry.excludes.size(), row.excludes);
    EXPECT_EQ(entry.detect.size(), row.detect);
    EXPECT_EQ(entry.detectFiles.size(), row.detectFiles);
  }
}

TEST(DefinitionsParser, KeyContents) {
  const Entry entry = ParseOne(
      "LangSecRef=3029\n"
      "Section=Ignored, LangSecRef came first\n"
      "Detect=hkey_current_user\\Software\\Google\\Chrome\\\n"
      "DetectOS=6.2|\n"
      "SpecialDetect=DET_CHROME\n"
      "Default=True\n"
      "Warning=This logs you out.\n"
      "FileKey1=%LocalAppData%\\Google\\Chrome*\\User Data\\*\\Network|Cookies;Cookies-journal|"
      "REMOVESELF\n"
      "FileKey1=%AppData%\\Duplicate|*.*\n"
      "RegKey1=HKLM\\Software\\App|Last Path\n"
      "ExcludeKey1=FILE|%AppData%\\App\\keep.txt\n"
      "ExcludeKey2=PATH|%AppData%\\App\\Keep\\\n"
      "ExcludeKey3=REG|HKCU\\Software\\App|Keep\n");
  EXPECT_EQ(entry.name, "App");
  EXPECT_EQ(entry.category, "Google Chrome");
  ASSERT_EQ(entry.detect.size(), 1u);
  EXPECT_EQ(entry.detect[0].root, "HKEY_CURRENT_USER");
  EXPECT_EQ(entry.detect[0].key, "Software\\Google\\Chrome");
  EXPECT_TRUE(entry.hasDetectOS);
  EXPECT_EQ(entry.osMin, 6.2);
  EXPECT_EQ(entry.osMax, 0);
  ASSERT_EQ(entry.specialDetect.size(), 1u);
  EXPECT_EQ(entry.specialDetect[0], "det_chrome");
  EXPECT_TRUE(entry.defaultOn);
  EXPECT_EQ(entry.warning, "This logs you out.");
  ASSERT_EQ(entry.fileKeys.size(), 1u);  // the duplicate FileKey1 is dropped
  EXPECT_EQ(entry.fileKeys[0].path, "%LocalAppData%\\Google\\Chrome*\\User Data\\*\\Network");
  EXPECT_EQ(entry.fileKeys[0].patterns, (std::vector<std::string>{"Cookies", "Cookies-journal"}));
  EXPECT_EQ(entry.fileKeys[0].flag, FileKeyFlag::RemoveSelf);
  ASSERT_EQ(entry.regKeys.size(), 1u);
  EXPECT_EQ(entry.regKeys[0].root, "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(entry.regKeys[0].key, "Software\\App");
  EXPECT_TRUE(entry.regKeys[0].hasValue);
  EXPECT_EQ(entry.regKeys[0].value, "Last Path");
  ASSERT_EQ(entry.excludes.size(), 3u);
  EXPECT_EQ(entry.excludes[0].kind, ExcludeKind::File);
  EXPECT_EQ(entry.excludes[0].path, "%AppData%\\App");
  EXPECT_EQ(entry.excludes[0].patterns, std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(entry.excludes[1].kind, ExcludeKind::Path);
  EXPECT_EQ(entry.excludes[1].path, "%AppData%\\App\\Keep");
  EXPECT_EQ(entry.excludes[1].patterns, std::vector<std::string>{"*"});
  EXPECT_EQ(entry.excludes[2].kind, ExcludeKind::Reg);
  EXPECT_EQ(entry.excludes[2].root, "HKEY_CURRENT_USER");
  EXPECT_TRUE(entry.excludes[2].hasValue);
}

TEST(DefinitionsParser, DatabaseKeys) {
  // A line that cannot be run is kept with its reason, to be named, not run.
  const struct {
    const char* line;
    const char* unreadable;
  } kCases[] = {
      {"DatabaseKey1=%AppData%\\Mozilla\\Firefox\\Profiles\\*|places.sqlite|FIREFOX_HISTORY", ""},
      {"databasekey=%LocalAppData%\\B\\User Data\\*\\Network\\|Cookies|cookies", ""},
      {"DatabaseKey1=%AppData%\\App|cookies.sqlite", "not a folder, a file name and an action"},
      {"DatabaseKey1=%AppData%\\App|cookies.sqlite|DELETE", "unknown action"},
      {"DatabaseKey1=%AppData%\\App|*.sqlite|COOKIES", "not one file name"},
      {"DatabaseKey1=%AppData%\\App|sub\\cookies.sqlite|COOKIES", "not one file name"},
      {"DatabaseKey1=%AppData%\\App\\..|cookies.sqlite|COOKIES", "path leaves its folder"},
      {"DatabaseKey1=%Nowhere%\\App|cookies.sqlite|COOKIES", "unknown variable or no folder"},
      {"DatabaseKey1=\\\\|cookies.sqlite|COOKIES", "unknown variable or no folder"},
      {"DatabaseKey1=%AppData%\\App|cookies.sqlite|COOKIES|RECURSE",
       "not a folder, a file name and an action"},
  };
  for (const auto& c : kCases) {
    const Entry entry = ParseOne(c.line);
    ASSERT_EQ(entry.databaseKeys.size(), 1u) << c.line;
    EXPECT_EQ(entry.databaseKeys[0].unreadable, c.unreadable) << c.line;
    EXPECT_EQ(entry.databaseKeys[0].text, std::string(c.line).substr(std::string(c.line).find('=') + 1));
    EXPECT_TRUE(entry.fileKeys.empty() && entry.regKeys.empty()) << c.line;
  }
  const Entry entry = ParseOne(kCases[1].line);
  EXPECT_EQ(entry.databaseKeys[0].path, "%LocalAppData%\\B\\User Data\\*\\Network");
  EXPECT_EQ(entry.databaseKeys[0].fileName, "Cookies");
  EXPECT_EQ(entry.databaseKeys[0].action, DatabaseAction::Cookies);
  EXPECT_EQ(ParseOne(kCases[0].line).databaseKeys[0].action, DatabaseAction::FirefoxHistory);
}

TEST(DefinitionsParser, AnUnreadableExclusionMarksItsEntry) {
  EXPECT_FALSE(ParseOne("ExcludeKey1=PATH|%AppData%\\App\\|*.db").unreadableExclusion);
  EXPECT_TRUE(ParseOne("ExcludeKey1=PATH|%Nowhere%\\App\\|*.db").unreadableExclusion);
  EXPECT_TRUE(ParseOne("ExcludeKey1=DIR|%AppData%\\App").unreadableExclusion);
}

TEST(DefinitionsParser, SectionsNamesAndCategories) {
  const std::vector<Entry> entries = ParseDefinitions(
      "\xEF\xBB\xBF; a comment before any section\r\n"
      "FileKey1=%AppData%\\Orphan|*.*\r\n"
      "[Chrome Cache *]\r\n"
      "LangSecRef=3029\r\n"
      "\r\n"
      "[  Spaced Name  ]\r\n"
      "Section=My Tools\r\n"
      "[chrome cache *]\r\n"  // the same name in another case: the first wins
      "LangSecRef=3021\r\n"
      "[Bad=Name *]\r\n"
      "FileKey1=%AppData%\\Bad|*.*\r\n"
      "[ *]\r\n"
      "[Unclosed\r\n"
      "FileKey1=%AppData%\\Lost|*.*\r\n"
      "[Odd Ref]\r\n"
      "LangSecRef=9999\r\n",
      "t.ini");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Chrome Cache");
  EXPECT_EQ(entries[0].category, "Google Chrome");
  EXPECT_EQ(entries[0].source, "t.ini");
  EXPECT_EQ(entries[1].name, "Spaced Name");
  EXPECT_EQ(entries[1].category, "My Tools");
  EXPECT_EQ(entries[2].name, "Odd Ref");
  EXPECT_EQ(entries[2].category, "9999");
  EXPECT_TRUE(entries[2].fileKeys.empty());
}

TEST(DefinitionsParser, HostileTextLoadsWhatItCan) {
  // Random bytes, with good entries around them.
  std::mt19937 random(20);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string text = "[Before *]\nFileKey1=%Temp%\\A|*.tmp\n" + noise +
                     "\n[Long *]\nFileKey1=%Temp%\\" + std::string(100000, 'x') + "|*.tmp\n" +
                     "Warning=" + std::string(100000, '=') + "\n" + std::string(100000, '[') +
                     "\n[After *]\nRegKey1=HKCU\\Software\\After\n";
  const std::vector<Entry> entries = ParseDefinitions(text, "noise.ini");
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries.front().name, "Before");
  EXPECT_EQ(entries.front().fileKeys.size(), 1u);
  EXPECT_EQ(entries.back().name, "After");
  EXPECT_EQ(entries.back().regKeys.size(), 1u);

  // Ten megabytes of entries parse in one pass.
  std::string big;
  for (int i = 0; big.size() < 10u * 1024 * 1024; ++i) {
    big += "[Entry " + std::to_string(i) + " *]\nLangSecRef=3021\nDetect=HKCU\\Software\\E" +
           std::to_string(i) + "\nFileKey1=%LocalAppData%\\E" + std::to_string(i) +
           "\\*\\Cache|*.*|RECURSE\nFileKey2=%AppData%\\E|*.log\nRegKey1=HKCU\\Software\\E" +
           std::to_string(i) + "\n\n";
  }
  EXPECT_GT(ParseDefinitions(big, "big.ini").size(), 50000u);
}

}  // namespace
}  // namespace definitions
