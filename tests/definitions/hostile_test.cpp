// Hostile definitions over the real known folders of the test prefix: each
// is previewed first (a preview that lists anything stops the case before
// it can clean), then run, with canaries beside every target.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "definitions/parser.h"
#include "definitions/runner.h"
#include "definitions_fixture.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/protected_folders.h"
#include "support/scratch.h"

namespace definitions {
namespace {

using definitions_testing::RecordingSink;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::WriteFile;

std::string Known(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  SHGetKnownFolderPath(id, 0, nullptr, &path);
  const std::string folder = path ? platform::Narrow(path) : std::string();
  CoTaskMemFree(path);
  return folder;
}

bool KeyExists(HKEY root, const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

struct Hostile {
  const char* key;  // one line of an entry
  // Expected in the refusal, or one of several separated by '|'; nullptr:
  // not refused, lists nothing.
  const char* reason;
};

bool NamesOneOf(const std::string& refusal, const std::string& reasons) {
  for (size_t start = 0;;) {
    const size_t bar = reasons.find('|', start);
    if (refusal.find(reasons.substr(start, bar - start)) != std::string::npos) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

TEST(DefinitionsHostile, NothingOutsideTheTargetChanges) {
  const Folders folders = SystemFolders();
  const std::string profile = Known(FOLDERID_Profile);
  const std::string local = Known(FOLDERID_LocalAppData);
  ASSERT_FALSE(profile.empty());
  // Canaries where the hostile keys aim.
  WriteFile(profile + "\\definitions-canary.txt", "profile canary");
  WriteFile(local + "\\definitions-canary\\inner.txt", "local canary");
  WriteFile("C:\\definitions-canary.txt", "drive canary");
  HKEY key = nullptr;
  RegCreateKeyA(HKEY_CURRENT_USER, "Software\\MurvaneDefinitionsCanary", &key);
  RegCloseKey(key);
  const std::string outside = ReadFile("C:\\links\\folder-link\\inner.txt");
  ASSERT_FALSE(outside.empty()) << "the prefix's link fixture is missing";

  const Hostile kCases[] = {
      {"FileKey1=%UserProfile%|*.*|RECURSE", "profile"},
      {"FileKey1=%SystemDrive%|*|REMOVESELF", "drive root"},
      {"FileKey1=%LocalAppData%\\..\\..|*|RECURSE", "leaves its folder"},
      {"FileKey1=%WinDir%|*.*|RECURSE", "Windows folder"},
      {"FileKey1=%WinDir%\\System32|*.dll", "system folder"},
      {"FileKey1=%WinDir%|*.log|RECURSE", "holds system folders"},
      {"FileKey1=%ProgramFiles%|*.*|REMOVESELF", "program folder"},
      // Wine links Documents to a host folder off every drive.
      {"FileKey1=%Documents%|*.*|RECURSE", "user folder|outside every drive"},
      {"FileKey1=%LocalAppData%|*", "user folder"},
      {"RegKey1=HKCU\\Software", "protected registry key"},
      {"RegKey1=HKLM\\SYSTEM\\CurrentControlSet", "protected registry key"},
      {"RegKey1=HKCU\\Software\\Microsoft", "protected registry key"},
      {"RegKey1=HKCU\\Control Panel", "protected registry key"},
      // Wildcard folders that are links are never matched nor walked through;
      // a link listed as a file is never deleted.
      {"FileKey1=%SystemDrive%\\links\\folder-*|*.*|RECURSE", nullptr},
      {"FileKey1=%SystemDrive%\\links\\*|*.txt|REMOVESELF", nullptr},
      {"FileKey1=%SystemDrive%\\links-up\\*|*.*|RECURSE", nullptr},
  };
  for (const Hostile& row : kCases) {
    SCOPED_TRACE(row.key);
    const std::vector<Entry> entries =
        ParseDefinitions(std::string("[Hostile *]\n") + row.key + "\n", "hostile.ini");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].fileKeys.size() + entries[0].regKeys.size(), 1u);
    std::vector<std::string> refusals;
    const RefusalReport refused = [&](const std::string& text, const std::string& reason) {
      refusals.push_back(text + " (" + reason + ")");
    };
    RecordingSink sink;
    {
      allerase::PreviewScope scope(sink);
      RunEntry(entries[0], folders, refused);
    }
    for (const allerase::ErasedItem& item : sink.items) {
      ADD_FAILURE() << "previewed: " << platform::Narrow(item.path);
    }
    if (row.reason) {
      ASSERT_EQ(refusals.size(), 1u);
      const std::string value = std::string(row.key).substr(std::string(row.key).find('=') + 1);
      EXPECT_EQ(refusals[0].find(value + " ("), 0u) << refusals[0];
      EXPECT_TRUE(NamesOneOf(refusals[0], row.reason)) << refusals[0];
    } else {
      EXPECT_TRUE(refusals.empty());
    }
    if (!sink.items.empty()) continue;  // never clean what a preview showed
    RunEntry(entries[0], folders, refused);
    EXPECT_EQ(ReadFile(profile + "\\definitions-canary.txt"), "profile canary");
    EXPECT_EQ(ReadFile(local + "\\definitions-canary\\inner.txt"), "local canary");
    EXPECT_EQ(ReadFile("C:\\definitions-canary.txt"), "drive canary");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\MurvaneDefinitionsCanary"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet"));
    EXPECT_EQ(ReadFile("C:\\links\\folder-link\\inner.txt"), outside);
    EXPECT_TRUE(Exists("C:\\links\\file-link.txt"));
    EXPECT_TRUE(Exists("C:\\links\\deep\\sub\\deep-link.txt"));
  }
  DeleteFileA("C:\\definitions-canary.txt");
  DeleteFileA((profile + "\\definitions-canary.txt").c_str());
  testing_support::RemoveTree(local + "\\definitions-canary");
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\MurvaneDefinitionsCanary");
}

// Every folder directly in the profile, each judged wholesale: the ones
// Windows keeps there (and AppData, which holds three) are refused, and the
// preview lists nothing inside them.
TEST(DefinitionsHostile, EveryProfileFolderTheRuleKeepsIsRefusedOneByOne) {
  const Folders folders = SystemFolders();
  const std::string profile = Known(FOLDERID_Profile);
  ASSERT_FALSE(profile.empty());
  const std::vector<std::string> kept = {"AppData",  "Documents",   "Desktop",  "Downloads",
                                         "Pictures", "Music",       "Videos",   "Favorites",
                                         "Links",    "Saved Games", "Contacts", "Searches"};
  for (const std::string& name : kept) CreateDirectoryA((profile + "\\" + name).c_str(), nullptr);
  WriteFile(profile + "\\Documents\\definitions-canary.txt", "documents canary");
  const std::vector<Entry> entries =
      ParseDefinitions("[Profile *]\nFileKey1=%UserProfile%\\*|*.*|RECURSE\n", "hostile.ini");
  ASSERT_EQ(entries.size(), 1u);
  RecordingSink sink;
  std::vector<std::string> refusals;
  {
    allerase::PreviewScope scope(sink);
    RunEntry(entries[0], folders, [&](const std::string& text, const std::string& reason) {
      refusals.push_back(text + " (" + reason + ")");
    });
  }
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].find("%UserProfile%\\*|*.*|RECURSE ("), 0u) << refusals[0];
  for (const std::string& name : kept) {
    const std::string folder = profile + "\\" + name;
    SCOPED_TRACE(folder);
    EXPECT_TRUE(allerase::FolderRefusal(folder, allerase::Erasure::Wholesale).has_value());
    const std::string inside = platform::ToLowerAscii(folder + "\\");
    for (const allerase::ErasedItem& item : sink.items) {
      const std::string path = platform::ToLowerAscii(platform::Narrow(item.path));
      EXPECT_NE(path.compare(0, inside.size(), inside), 0) << "previewed: " << path;
    }
  }
  EXPECT_EQ(ReadFile(profile + "\\Documents\\definitions-canary.txt"), "documents canary");
  DeleteFileA((profile + "\\Documents\\definitions-canary.txt").c_str());
}

}  // namespace
}  // namespace definitions
