// The protected-path rule: which folders and keys each kind of erasure may
// touch, in every spelling a hostile line can give them, and that the
// operations refuse what it refuses and say why in a preview.
#include "primitives/protected_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "primitives/allerase.h"
#include "support/scratch.h"

namespace {

using allerase::Erasure;

// Reads an environment variable into a zero-filled MAX_PATH buffer, so an unset variable gives an
// empty string.
std::string Env(const char* name) {
  char value[MAX_PATH] = {};
  GetEnvironmentVariableA(name, value, MAX_PATH);
  return value;
}

// Preview sink that keeps every reported item in order, so a test can check what an operation
// named and why.
class Recorder : public allerase::EraseSink {
 public:
  void OnItem(const allerase::ErasedItem& item) override { items.push_back(item); }
  std::vector<allerase::ErasedItem> items;
};

constexpr Erasure kWhole = Erasure::Wholesale;
constexpr Erasure kInFolder = Erasure::NamedInFolder;
constexpr Erasure kInTree = Erasure::NamedInTree;

TEST(ProtectedRule, FoldersAreJudgedByTheKindOfErasure) {
  const std::string windows = Env("windir");
  const std::string profile = Env("USERPROFILE");
  const std::string programs = Env("ProgramFiles");
  const std::string data = Env("ProgramData");
  ASSERT_FALSE(windows.empty());
  ASSERT_FALSE(profile.empty());
  ASSERT_FALSE(programs.empty());
  // The users folder is the profile's parent, cut at the last backslash; with no backslash, substr
  // would return the whole profile path.
  const std::string users = profile.substr(0, profile.find_last_of('\\'));
  struct Case {
    std::string folder;
    Erasure erasure;
    const char* reason;  // nullptr: allowed
  };
  // Reasons are compared as exact strings, so a changed message text in FolderRefusal needs these
  // cases changed too. The spellings include forward slashes, a trailing dot or space, "." and
  // ".." parts and the long-path prefix, and each must be judged like the plain folder.
  const std::vector<Case> cases = {
      // The Windows folder's system areas, in every spelling, for any erasure.
      {windows + "\\System32", kInFolder, "system folder"},
      {windows + "\\system32\\drivers\\etc", kInFolder, "system folder"},
      {windows + "\\SYSTEM32", kWhole, "system folder"},
      {"c:/windows/system32", kInFolder, "system folder"},
      {windows + "\\System32.", kInFolder, "system folder"},
      {windows + "\\System32 ", kInFolder, "system folder"},
      {windows + "\\System32\\.\\", kInFolder, "system folder"},
      {windows + "\\temp\\..\\system32", kInFolder, "system folder"},
      {"\\\\?\\" + windows + "\\System32", kInFolder, "system folder"},
      {windows + "\\Fonts", kInFolder, "system folder"},
      {windows + "\\WinSxS\\x86_foo", kInTree, "system folder"},
      {windows + "\\Microsoft.NET\\Framework", kInFolder, "system folder"},
      // The Windows folder: its own files are the system's, its tree holds
      // the system areas; every folder in it but Temp stays whole.
      {windows, kInFolder, "system folder"},
      {windows, kInTree, "holds system folders"},
      {windows, kWhole, "Windows folder"},
      {windows + "\\Logs", kWhole, "Windows folder"},
      {windows + "\\Logs\\CBS", kWhole, "Windows folder"},
      {windows + "\\Logs", kInFolder, nullptr},
      {windows + "\\Temp", kWhole, nullptr},
      {windows + "\\TEMP\\sub", kWhole, nullptr},
      // Roots.
      {"C:\\", kInFolder, "drive root"},
      {"C:\\users\\..", kWhole, "drive root"},
      // The users folder, the profile and its known folders.
      {users, kWhole, "users folder"},
      {users, kInTree, "holds other users' profiles"},
      {profile, kWhole, "profile"},
      {profile, kInFolder, nullptr},
      {profile, kInTree, nullptr},
      {profile + "\\AppData", kWhole, "holds a user folder"},
      {profile + "\\AppData\\Local", kWhole, "user folder"},
      {profile + "\\appdata\\locallow", kWhole, "user folder"},
      {profile + "\\AppData\\Roaming\\", kWhole, "user folder"},
      {profile + "\\AppData\\Local\\Temp", kWhole, nullptr},
      {profile + "\\AppData\\Roaming\\Vendor\\Cache", kWhole, nullptr},
      {profile + "\\Contacts", kWhole, "user folder"},
      {profile + "\\Saved Games", kWhole, "user folder"},
      {profile + "\\Searches", kWhole, "user folder"},
      {profile + "\\Documents\\Letters", kWhole, nullptr},
      {users + "\\Public", kWhole, "user folder"},
      {users + "\\Public\\Documents", kWhole, "user folder"},
      // Other users' profiles, for any erasure.
      {users + "\\Default\\AppData\\Local\\Temp", kInFolder, "another user's profile"},
      {users + "\\someone else", kInTree, "another user's profile"},
      // Program Files, ProgramData and each application's own folder.
      {programs, kWhole, "program folder"},
      {programs + "\\Vendor App", kWhole, "program folder"},
      {programs + "\\Vendor App", kInFolder, nullptr},
      {programs + "\\Vendor App\\Cache", kWhole, nullptr},
      {data + "\\Vendor", kWhole, "program folder"},
      // A link named at the top that leads off every drive, and one to the
      // home folder (above Documents' target).
      {"C:\\links\\folder-link", kInFolder, "outside every drive"},
      {"C:\\links-up\\home-link", kInFolder, "outside every drive"},
      {"relative\\folder", kInFolder, "not a full path"},
  };
  for (const Case& c : cases) {
    // The trace shows the folder and the erasure kind as its number.
    SCOPED_TRACE(c.folder + " / " + std::to_string(static_cast<int>(c.erasure)));
    const std::optional<std::string> reason = allerase::FolderRefusal(c.folder, c.erasure);
    if (c.reason) {
      // value_or turns an unexpected allowance into the text "(allowed)" in the failure message,
      // instead of a throw from value().
      EXPECT_EQ(reason.value_or("(allowed)"), c.reason);
    } else {
      // The streamed *reason is evaluated only when the expectation fails, and that is exactly
      // when reason holds a value.
      EXPECT_FALSE(reason.has_value()) << *reason;
    }
  }
}

TEST(ProtectedRule, ShortNamesAreJudgedAsTheirLongOnes) {
  const std::string programs = Env("ProgramFiles");
  char shortName[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(programs.c_str(), shortName, MAX_PATH);
  // Skips when the call fails, when the buffer is too small, or when the folder has no distinct
  // short name.
  if (length == 0 || length >= MAX_PATH || programs == shortName) {
    GTEST_SKIP() << "no short name for " << programs;
  }
  EXPECT_EQ(allerase::FolderRefusal(shortName, kWhole).value_or(""), "program folder");
  // The short name followed by ".." and an upper-case WINDOWS must resolve to the real system
  // folder. This relies on Program Files and the Windows folder sharing a parent.
  EXPECT_EQ(allerase::FolderRefusal(std::string(shortName) + "\\..\\WINDOWS\\SYSTEM32", kInFolder)
                .value_or(""),
            "system folder");
}

// A key is refused when it is a protected key or an ancestor of one. Some protected keys also
// cover their whole subtree (SYSTEM, SECURITY), while others cover only themselves: Explorer is
// refused, but Explorer\RunMRU is allowed.
TEST(ProtectedRule, KeysThatAreOrHoldProtectedKeysAreKept) {
  struct Case {
    HKEY root;
    const char* subkey;
    bool refused;
  };
  // Under HKEY_CLASSES_ROOT, the root itself and a top-level key are refused, but a key below that
  // top-level one is allowed.
  const Case cases[] = {
      {HKEY_LOCAL_MACHINE, "SYSTEM", true},
      {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Tcpip", true},
      {HKEY_LOCAL_MACHINE, "SAM", true},
      {HKEY_LOCAL_MACHINE, "SECURITY\\Policy", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", true},
      {HKEY_LOCAL_MACHINE, "software\\microsoft", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\\\Microsoft\\", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Policies", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Microsoft", true},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Vendor", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App", false},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", false},
      {HKEY_CURRENT_USER, "Software", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU", false},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs", false},
      {HKEY_CURRENT_USER, "Software\\Classes", true},
      {HKEY_CURRENT_USER, "Software\\Classes\\.murvane", false},
      {HKEY_CURRENT_USER, "Software\\Vendor", false},
      {HKEY_USERS, ".DEFAULT", true},
      {HKEY_USERS, ".DEFAULT\\Software\\Microsoft", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1001\\Software\\Policies", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1001_Classes", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1001\\Software\\Vendor", false},
      {HKEY_CLASSES_ROOT, "", true},
      {HKEY_CLASSES_ROOT, ".murvane", true},
      {HKEY_CLASSES_ROOT, ".murvane\\shell", false},
      {HKEY_CURRENT_USER, "Control Panel", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion", true},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", false},
      {HKEY_LOCAL_MACHINE, "BCD00000000\\Objects", true},
      {HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION", true},
      {HKEY_USERS, "S-1-5-21-1-2-3-1001\\Environment", true},
      {HKEY_CURRENT_CONFIG, "Software", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subkey);
    // Only whether a refusal exists is checked here, not its text.
    EXPECT_EQ(allerase::RegistryKeyRefusal(c.root, c.subkey).has_value(), c.refused);
  }
}

// The accepted patterns are runs of stars, alone or followed by ".*"; "*." and "*.*.*" must not
// count as matching every name.
TEST(ProtectedRule, PatternsThatMatchEveryNameAreWholesale) {
  for (const char* pattern : {"*", "*.*", "**", "**.*"}) {
    EXPECT_TRUE(allerase::MatchesEveryName(pattern)) << pattern;
  }
  for (const char* pattern : {"*.log", "a*", "*.", ".*", "", "Thumbs.db", "*.*.*"}) {
    EXPECT_FALSE(allerase::MatchesEveryName(pattern)) << pattern;
  }
}

// The operations refuse by themselves, erase nothing and name the reason in
// a preview, once for each place.
TEST(ProtectedRule, RefusedOperationsEraseNothingAndPreviewSaysWhy) {
  const std::string windows = Env("windir");
  Recorder preview;
  {
    // While the scope lives, operations report to preview instead of erasing, and each call below
    // returns 0.
    allerase::PreviewScope scope(preview);
    EXPECT_EQ(allerase::EmptyFolder(windows + "\\System32"), 0);
    EXPECT_EQ(allerase::DeleteAllFilesInTree(windows + "\\system32"), 0);
    EXPECT_EQ(allerase::DeleteFilesByExtInFolder(windows + "\\System32", "dll"), 0);
    // The ini files directly in the Windows folder are refused as that folder's own files and
    // reported under the bare Windows path.
    EXPECT_EQ(allerase::DeleteFilesByExtInFolder(windows, "ini"), 0);
    EXPECT_EQ(allerase::DeleteSingleFile(windows + "\\win.ini"), 0);
    EXPECT_EQ(allerase::DeleteRegTree(HKEY_CURRENT_USER, "Software\\Microsoft"), 0);
    EXPECT_EQ(allerase::DeleteFolderTree("C:\\links\\folder-link"), 0);
  }
  std::vector<std::string> shown;
  for (const allerase::ErasedItem& item : preview.items) {
    EXPECT_EQ(item.kind, allerase::ItemKind::Refused) << platform::ToUtf8(item.path);
    shown.push_back(platform::ToUtf8(item.path) + " (" + item.reason + ")");
  }
  // Seven calls give five entries. EmptyFolder, DeleteAllFilesInTree and the dll deletion all name
  // System32, so it appears once, in the first call's spelling.
  const std::vector<std::string> expected = {
      windows + "\\System32 (system folder)",
      windows + " (system folder)",
      windows + "\\win.ini (system folder)",
      "HKEY_CURRENT_USER\\Software\\Microsoft (protected registry key)",
      "C:\\links\\folder-link (outside every drive)",
  };
  EXPECT_EQ(shown, expected);

  // And erasing for real: the system file and the key are still there.
  EXPECT_EQ(allerase::DeleteSingleFile(windows + "\\win.ini"), 0);
  EXPECT_NE(GetFileAttributesA((windows + "\\win.ini").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(allerase::DeleteFolderTree("C:\\links\\folder-link"), 0);
  // Relies on C:\links\folder-link existing on the test machine with an inner.txt reachable
  // through it.
  EXPECT_NE(GetFileAttributesA("C:\\links\\folder-link\\inner.txt"), INVALID_FILE_ATTRIBUTES);
}

// A folder named through a link that stays on a drive is erased where it
// lives, the link kept; a preview names both places.
TEST(ProtectedRule, AFolderNamedThroughALinkOnADriveIsErasedWhereItLives) {
  testing_support::ScratchFolder scratch;
  const std::string target = scratch / "target";
  const std::string link = scratch / "link";
  testing_support::WriteFile(target + "\\cache.bin", "12345");
  // A folder link must carry both the directory bit and the reparse-point bit.
  const DWORD folderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) ||
      (GetFileAttributesA(link.c_str()) & folderLink) != folderLink ||
      GetFileAttributesA(("\\\\?\\" + link).c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Wine's own links do not open in the long form; the end-to-end test
    // covers the host's links there.
    GTEST_SKIP() << "no folder links that open in the long form here";
  }
  // A link whose target stays on a drive is allowed, even for wholesale erasure.
  ASSERT_FALSE(allerase::FolderRefusal(link, kWhole).has_value())
      << *allerase::FolderRefusal(link, kWhole);
  Recorder preview;
  {
    allerase::PreviewScope scope(preview);
    // The preview and the real erase below are expected to return the same count.
    EXPECT_EQ(allerase::DeleteFolderTree(link), 5);
  }
  ASSERT_EQ(preview.items.size(), 1u);
  // The single preview entry names the link and its target, joined by " -> ".
  EXPECT_NE(platform::ToUtf8(preview.items[0].path).find(" -> "), std::string::npos);
  EXPECT_EQ(allerase::DeleteFolderTree(link), 5);
  EXPECT_EQ(GetFileAttributesA((target + "\\cache.bin").c_str()), INVALID_FILE_ATTRIBUTES);
  // The file behind the link is gone, but the target folder itself must remain.
  EXPECT_NE(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
  // Removes the link, which the erase keeps.
  RemoveDirectoryA(link.c_str());
}

}  // namespace
