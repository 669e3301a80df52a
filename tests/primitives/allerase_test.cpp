#include "primitives/allerase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <shlwapi.h>

#include "platform/handles.h"
#include "platform/text.h"
#include "support/scoped_registry.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::MakeFolders;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;
using testing_support::WriteFile;

// Collects what a preview reports.
class Recorder : public allerase::EraseSink {
 public:
  // What the rule refused is kept apart: `items` is what would be erased.
  void OnItem(const allerase::ErasedItem& item) override {
    (item.kind == allerase::ItemKind::Refused ? refusals : items).push_back(item);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(platform::ToUtf8(item.path));
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  double Bytes() const {
    double sum = 0;
    for (const auto& item : items) sum += item.bytes;
    return sum;
  }
  std::vector<allerase::ErasedItem> items;
  std::vector<allerase::ErasedItem> refusals;
};

// Everything below a folder, read with the wide API and without entering
// links: relative path (UTF-8, folders end in a backslash) -> attributes and
// contents. Two equal snapshots mean the tree is byte-for-byte the same.
struct Entry {
  DWORD attributes;
  std::string bytes;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

std::string ReadWide(const std::wstring& path) {
  platform::FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (file && ::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  return bytes;
}

void SnapshotInto(const std::wstring& folder, const std::string& relative, Snapshot& out) {
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    const std::string rel = relative + platform::ToUtf8(name);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out[rel + "\\"] = {data.dwFileAttributes, {}};
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        SnapshotInto(path, rel + "\\", out);
      }
    } else {
      out[rel] = {data.dwFileAttributes, ReadWide(path)};
    }
  } while (FindNextFileW(find.Get(), &data));
}

// Empties a folder with the test's own means, without entering links.
void ClearFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
  if (!find) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileW(path.c_str());
    } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      ClearFolder(path);
      RemoveDirectoryW(path.c_str());
    }
  } while (FindNextFileW(find.Get(), &data));
}

Snapshot Take(const std::string& folder) {
  Snapshot snapshot;
  SnapshotInto(platform::Widen(folder), "", snapshot);
  return snapshot;
}

// Creates files of the given sizes below `root` ("a\\b.txt" -> 12 bytes).
void Build(const std::string& root, const std::vector<std::pair<std::string, size_t>>& files) {
  for (const auto& [path, size] : files) WriteFile(root + "\\" + path, std::string(size, 'x'));
}

void CreateWide(const std::wstring& path, const std::string& bytes) {
  platform::FileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void AddAttributes(const std::string& path, DWORD attributes) {
  SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | attributes);
}

DWORD AttributesOf(const std::string& path) {
  return GetFileAttributesA(path.c_str());
}

// A link whose target is gone reads as INVALID_FILE_ATTRIBUTES, every bit set.
bool IsLinkedFolder(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string Env(const char* name) {
  char value[MAX_PATH] = {};
  GetEnvironmentVariableA(name, value, MAX_PATH);
  return value;
}

using FolderOp = std::function<double(const std::string&)>;

struct NamedOp {
  const char* name;
  FolderOp op;
};

// Every file operation, with arguments that would match something.
std::vector<NamedOp> AllFolderOps() {
  using namespace allerase;
  return {
      {"DeleteNamedFilesInTree", [](auto& f) { return DeleteNamedFilesInTree(f, "f.txt"); }},
      {"DeleteAllFilesInTree", [](auto& f) { return DeleteAllFilesInTree(f); }},
      {"DeleteFilesByExtInTree", [](auto& f) { return DeleteFilesByExtInTree(f, "txt"); }},
      {"DeleteNamedFoldersInTree", [](auto& f) { return DeleteNamedFoldersInTree(f, "sub"); }},
      {"EmptyFolder", [](auto& f) { return EmptyFolder(f); }},
      {"DeleteFilesInFolder", [](auto& f) { return DeleteFilesInFolder(f); }},
      {"DeleteNamedFileInFolder", [](auto& f) { return DeleteNamedFileInFolder(f, "f.txt"); }},
      {"DeleteFilesByExtInFolder", [](auto& f) { return DeleteFilesByExtInFolder(f, "txt"); }},
      {"FolderSize", [](auto& f) { return FolderSize(f); }},
  };
}

// ---------------------------------------------------------------------------
// What each operation erases, and that its preview foresees exactly that.

const std::vector<std::pair<std::string, size_t>> kMixedTree = {
    {"places.sqlite", 100},
    {"index.dat", 101},
    {"other\\Index.dat", 102},  // the same folder could not hold both names
    {"a.TMP", 103},
    {"b.tmp", 104},
    {"c.tmp.bak", 105},
    {"README", 106},
    {"sub\\places.sqlite", 200},
    {"sub\\b.tmp", 201},
    {"sub\\deep\\places.sqlite", 300},
    {"sub\\deep\\index.dat", 301},
    {"sub\\Cache\\f1.bin", 400},
    {"sub\\Cache\\nested\\cache\\f2.bin", 401},
    {"other\\cache\\f3.tmp", 500},
    {"other\\keep.txt", 501},
};

struct MatchCase {
  const char* name;
  FolderOp op;
  std::vector<std::string> erased;  // files, or folders ending in a backslash
  double bytes;
};

TEST(AlleraseMatching, EachOperationErasesExactlyItsItemsAndPreviewForeseesThem) {
  using namespace allerase;
  const double everything =
      100 + 101 + 102 + 103 + 104 + 105 + 106 + 200 + 201 + 300 + 301 + 400 + 401 + 500 + 501;
  const double topLevel = 100 + 101 + 103 + 104 + 105 + 106;
  const std::vector<MatchCase> cases = {
      {"named files at any depth",
       [](auto& f) { return DeleteNamedFilesInTree(f, "places.sqlite"); },
       {"places.sqlite", "sub\\places.sqlite", "sub\\deep\\places.sqlite"},
       600},
      {"named files compare with case",
       [](auto& f) { return DeleteNamedFilesInTree(f, "index.dat"); },
       {"index.dat", "sub\\deep\\index.dat"},
       402},
      {"extension lower-cased, last point only",
       [](auto& f) { return DeleteFilesByExtInTree(f, "tmp"); },
       {"a.TMP", "b.tmp", "sub\\b.tmp", "other\\cache\\f3.tmp"},
       908},
      {"extension given in capitals never matches",
       [](auto& f) { return DeleteFilesByExtInTree(f, "TMP"); },
       {},
       0},
      {"extension after the last point",
       [](auto& f) { return DeleteFilesByExtInTree(f, "bak"); },
       {"c.tmp.bak"},
       105},
      {"all files, folders stay",
       [](auto& f) { return DeleteAllFilesInTree(f); },
       {"places.sqlite", "index.dat", "a.TMP", "b.tmp", "c.tmp.bak", "README", "sub\\places.sqlite",
        "sub\\b.tmp", "sub\\deep\\places.sqlite", "sub\\deep\\index.dat", "sub\\Cache\\f1.bin",
        "sub\\Cache\\nested\\cache\\f2.bin", "other\\cache\\f3.tmp", "other\\keep.txt",
        "other\\Index.dat"},
       everything},
      {"files of the folder only",
       [](auto& f) { return DeleteFilesInFolder(f); },
       {"places.sqlite", "index.dat", "a.TMP", "b.tmp", "c.tmp.bak", "README"},
       topLevel},
      {"named file of the folder only",
       [](auto& f) { return DeleteNamedFileInFolder(f, "places.sqlite"); },
       {"places.sqlite"},
       100},
      {"extension in the folder only",
       [](auto& f) { return DeleteFilesByExtInFolder(f, "tmp"); },
       {"a.TMP", "b.tmp"},
       207},
      {"no extension is the empty extension",
       [](auto& f) { return DeleteFilesByExtInFolder(f, ""); },
       {"README"},
       106},
      {"named folders lower-cased, with contents, outermost match only",
       [](auto& f) { return DeleteNamedFoldersInTree(f, "cache"); },
       {"sub\\Cache\\", "other\\cache\\"},
       400 + 401 + 500},
      {"folder name given in capitals never matches",
       [](auto& f) { return DeleteNamedFoldersInTree(f, "Cache"); },
       {},
       0},
      {"empty folder takes everything and stays",
       [](auto& f) { return EmptyFolder(f); },
       {"places.sqlite", "index.dat", "a.TMP", "b.tmp", "c.tmp.bak", "README", "sub\\", "other\\"},
       everything},
  };

  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Build(folder.path(), kMixedTree);
    // Hidden items make the preview's promise to change nothing observable.
    AddAttributes(folder / "README", FILE_ATTRIBUTE_HIDDEN);
    AddAttributes(folder / "sub\\deep\\index.dat", FILE_ATTRIBUTE_HIDDEN);
    const Snapshot before = Take(folder.path());

    Recorder preview;
    double foreseen = 0;
    {
      PreviewScope scope(preview);
      foreseen = c.op(folder.path());
    }
    EXPECT_EQ(Take(folder.path()), before) << "preview changed the tree";

    const double erased = c.op(folder.path());
    EXPECT_EQ(erased, c.bytes);
    EXPECT_EQ(foreseen, erased);
    EXPECT_EQ(preview.Bytes(), erased);

    // Expected survivors: everything not erased and not inside an erased
    // folder. Attributes are left out here; the hidden rules have their own test.
    auto isErased = [&](const std::string& rel) {
      return std::any_of(c.erased.begin(), c.erased.end(), [&](const std::string& e) {
        return rel == e || (e.back() == '\\' && rel.starts_with(e));
      });
    };
    std::vector<std::string> expected, actual, reported;
    for (const auto& [rel, entry] : before) {
      if (!isErased(rel)) expected.push_back(rel);
    }
    for (const auto& [rel, entry] : Take(folder.path())) actual.push_back(rel);
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(Exists(folder.path()));

    // The preview names each erased item once, by full path; EmptyFolder
    // names the folder itself.
    std::vector<std::string> foreseenPaths;
    if (std::string(c.name).starts_with("empty folder")) {
      foreseenPaths = {folder.path()};
    } else {
      for (const std::string& e : c.erased) {
        foreseenPaths.push_back(folder / (e.back() == '\\' ? e.substr(0, e.size() - 1) : e));
      }
      std::sort(foreseenPaths.begin(), foreseenPaths.end());
    }
    EXPECT_EQ(preview.Paths(), foreseenPaths);
  }
}

TEST(AlleraseMatching, FilesGoBeforeSubfoldersAtEveryLevel) {
  ScratchFolder folder;
  Build(folder.path(), {{"a\\z.log", 1},
                        {"a\\b\\y.log", 1},
                        {"a\\b\\c\\x.log", 1},
                        {"a\\c\\w.log", 1},
                        {"v.log", 1},
                        {"d\\u.log", 1}});
  Recorder preview;
  allerase::PreviewScope scope(preview);
  allerase::DeleteAllFilesInTree(folder.path());

  // Where the walk met each file: every file of a folder comes before anything
  // in that folder's subfolders, and a subfolder is finished before the next.
  std::vector<std::string> order;
  for (const auto& item : preview.items) order.push_back(platform::ToUtf8(item.path));
  ASSERT_EQ(order.size(), 6u);
  auto at = [&](const std::string& rel) {
    return std::find(order.begin(), order.end(), folder / rel) - order.begin();
  };
  EXPECT_EQ(at("v.log"), 0);
  EXPECT_LT(at("a\\z.log"), at("a\\b\\y.log"));
  EXPECT_LT(at("a\\z.log"), at("a\\c\\w.log"));
  EXPECT_LT(at("a\\b\\y.log"), at("a\\b\\c\\x.log"));
  // Depth first: the whole of a\b comes before a\c or the other way round.
  EXPECT_EQ(std::abs(at("a\\b\\y.log") - at("a\\b\\c\\x.log")), 1);
}

// ---------------------------------------------------------------------------
// Attributes and files that resist.

// A hidden file that goes is set to normal first (which also takes a
// read-only bit); a hidden file beside it that stays keeps every attribute,
// as a folder's desktop.ini must.
TEST(AlleraseAttributes, OnlyFilesAboutToBeDeletedLoseTheirHiddenBit) {
  using namespace allerase;
  struct Case {
    const char* name;
    FolderOp op;
    std::string matching;  // deleted although hidden and read-only
    std::string other;     // stays, hidden, system and read-only as it was
  };
  const std::vector<Case> cases = {
      {"DeleteNamedFilesInTree", [](auto& f) { return DeleteNamedFilesInTree(f, "m.dat"); },
       "s\\t\\m.dat", "s\\t\\desktop.ini"},
      {"DeleteFilesByExtInTree", [](auto& f) { return DeleteFilesByExtInTree(f, "dat"); },
       "s\\m.dat", "s\\desktop.ini"},
      {"DeleteNamedFileInFolder", [](auto& f) { return DeleteNamedFileInFolder(f, "m.dat"); },
       "m.dat", "desktop.ini"},
      {"DeleteFilesByExtInFolder", [](auto& f) { return DeleteFilesByExtInFolder(f, "dat"); },
       "m.dat", "desktop.ini"},
      {"DeleteAllFilesInTree", [](auto& f) { return DeleteAllFilesInTree(f); }, "s\\t\\m.dat", ""},
      {"DeleteFilesInFolder", [](auto& f) { return DeleteFilesInFolder(f); }, "m.dat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Build(folder.path(), {{c.matching, 7}});
    AddAttributes(folder / c.matching, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    if (!c.other.empty()) {
      Build(folder.path(), {{c.other, 3}});
      AddAttributes(folder / c.other, kKept);
    }
    EXPECT_EQ(c.op(folder.path()), 7);
    EXPECT_FALSE(Exists(folder / c.matching));
    if (!c.other.empty()) {
      ASSERT_TRUE(Exists(folder / c.other));
      EXPECT_EQ(AttributesOf(folder / c.other) & kKept, kKept);
      SetFileAttributesA((folder / c.other).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

TEST(AlleraseAttributes, NamedFolderWalkLeavesTheFoldersItSearchesAsTheyWere) {
  ScratchFolder folder;
  Build(folder.path(), {{"hidden\\plain\\f.bin", 5}, {"hidden\\cache\\g.bin", 6}});
  AddAttributes(folder / "hidden", FILE_ATTRIBUTE_HIDDEN);
  AddAttributes(folder / "hidden\\cache", FILE_ATTRIBUTE_HIDDEN);

  EXPECT_EQ(allerase::DeleteNamedFoldersInTree(folder.path(), "cache"), 6);
  EXPECT_FALSE(Exists(folder / "hidden\\cache"));
  EXPECT_NE(AttributesOf(folder / "hidden") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_TRUE(Exists(folder / "hidden\\plain\\f.bin"));
}

TEST(AlleraseAttributes, ReadOnlyFilesResistEverythingButEmptyFolder) {
  using namespace allerase;
  ScratchFolder folder;
  Build(folder.path(), {{"ro.txt", 10}, {"plain.txt", 20}});
  AddAttributes(folder / "ro.txt", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(DeleteFilesInFolder(folder.path()), 20) << "a file that stays counts nothing";
  EXPECT_TRUE(Exists(folder / "ro.txt"));
  EXPECT_FALSE(Exists(folder / "plain.txt"));

  // Folders are deleted without force: the read-only file keeps its folder.
  Build(folder.path(), {{"x\\cache\\ro.bin", 4}, {"x\\cache\\a.bin", 5}});
  AddAttributes(folder / "x\\cache\\ro.bin", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(DeleteNamedFoldersInTree(folder.path(), "cache"), 5);
  EXPECT_TRUE(Exists(folder / "x\\cache\\ro.bin"));
  EXPECT_FALSE(Exists(folder / "x\\cache\\a.bin"));

  // EmptyFolder forces: ten files, some read-only at any depth, and a hidden
  // folder that comes back plain.
  std::vector<std::pair<std::string, size_t>> ten;
  for (int i = 0; i < 10; ++i)
    ten.push_back({"box\\" + std::string(i % 2 ? "d\\" : "") + "f" + std::to_string(i), 10u + i});
  Build(folder.path(), ten);
  AddAttributes(folder / "box\\f0", FILE_ATTRIBUTE_READONLY);
  AddAttributes(folder / "box\\d\\f1", FILE_ATTRIBUTE_READONLY);
  AddAttributes(folder / "box", FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(EmptyFolder(folder / "box"), 10 * 10 + 45);
  EXPECT_TRUE(Take(folder / "box").empty());
  EXPECT_EQ(AttributesOf(folder / "box"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST(AlleraseAttributes, FileHeldOpenWithoutSharingIsSkippedAndNotCounted) {
  using namespace allerase;
  struct Case {
    const char* name;
    std::function<double(const ScratchFolder&)> op;
  };
  const std::vector<Case> cases = {
      {"DeleteAllFilesInTree", [](auto& f) { return DeleteAllFilesInTree(f.path()); }},
      {"DeleteFilesByExtInTree", [](auto& f) { return DeleteFilesByExtInTree(f.path(), "log"); }},
      {"DeleteFilesInFolder", [](auto& f) { return DeleteFilesInFolder(f / "d"); }},
      {"DeleteNamedFoldersInTree", [](auto& f) { return DeleteNamedFoldersInTree(f.path(), "d"); }},
      {"EmptyFolder", [](auto& f) { return EmptyFolder(f.path()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Build(folder.path(), {{"d\\locked.log", 50}, {"d\\free.log", 25}});
    {
      platform::FileHandle hold(CreateFileA((folder / "d\\locked.log").c_str(), GENERIC_READ, 0,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(hold.Valid());
      EXPECT_EQ(c.op(folder), 25);
    }
    EXPECT_FALSE(Exists(folder / "d\\free.log"));
    EXPECT_EQ(ReadFile(folder / "d\\locked.log"), std::string(50, 'x'));
  }
}

// ---------------------------------------------------------------------------
// Folders that must not be walked, and folders that are not there.

TEST(AlleraseSafety, FolderThatIsNotAFullPathOrIsARootTouchesNothing) {
  ScratchFolder folder;
  // "Error" is what a failed registry read hands a caller.
  Build(folder.path(), {{"Error\\Cache\\f.txt", 8}, {"Error\\sub\\f.txt", 9}});
  const Snapshot before = Take(folder.path());
  {
    testing_support::ScopedCurrentDirectory current(folder.path());
    for (const char* relative : {"Error\\Cache", "Error", "", ".\\Error", "\\Error"}) {
      for (const NamedOp& op : AllFolderOps()) {
        SCOPED_TRACE(std::string(op.name) + " on \"" + relative + "\"");
        EXPECT_EQ(op.op(relative), 0);
      }
    }
  }
  EXPECT_EQ(Take(folder.path()), before);

  // Roots are tried in preview only: a walk that got through would report
  // items, and nothing is at risk if the guard ever fails.
  const std::string drive = folder.path().substr(0, 2);  // "C:"
  for (const std::string& root :
       {drive + "\\", drive + "/", drive, drive + "\\.", drive + "\\..\\",
        folder / "..\\..\\..\\..\\..", drive + "Error\\Cache",
        std::string("\\\\?\\") + drive + "\\", std::string("\\\\.\\") + drive, drive + "\\NUL",
        std::string("\\\\server\\share"), std::string("\\\\server\\share\\"),
        std::string("\\\\server")}) {
    for (const NamedOp& op : AllFolderOps()) {
      SCOPED_TRACE(std::string(op.name) + " on \"" + root + "\"");
      Recorder preview;
      allerase::PreviewScope scope(preview);
      EXPECT_EQ(op.op(root), 0);
      EXPECT_TRUE(preview.items.empty()) << preview.Paths().front();
    }
  }
}

TEST(AlleraseSafety, MissingFolderOrAFileYieldsNothing) {
  ScratchFolder folder;
  Build(folder.path(), {{"file.txt", 5}});
  for (const NamedOp& op : AllFolderOps()) {
    SCOPED_TRACE(op.name);
    EXPECT_EQ(op.op(folder / "absent\\deeper"), 0);
    EXPECT_EQ(op.op(folder / "file.txt"), 0);
    EXPECT_EQ(ReadFile(folder / "file.txt"), "xxxxx");
  }
  EXPECT_FALSE(Exists(folder / "absent"));

  // Emptying always ends with the folder in place, even one that was missing.
  EXPECT_EQ(allerase::EmptyFolder(folder / "absent"), 0);
  EXPECT_EQ(AttributesOf(folder / "absent"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

// The prefix's user profile holds folders that Wine links to the runner's
// throwaway home (Documents, Desktop, ...); they show as reparse points.
class AlleraseLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    profile = Env("USERPROFILE");
    ASSERT_FALSE(profile.empty());
    documents = profile + "\\Documents";
    ASSERT_TRUE(IsLinkedFolder(documents)) << "the test prefix no longer links Documents";
    // Unique names, so a walk of the whole profile matches nothing but ours.
    probe = "murvane-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount64());
    ASSERT_EQ(folder.path().rfind(profile + "\\", 0), 0u) << "scratch is outside the profile";
  }
  void TearDown() override {
    // Clean what the test left behind the link, with the test's own helpers.
    DeleteFileA((documents + "\\" + probe + ".txt").c_str());
    DeleteFileA((documents + "\\" + probe + "\\f.bin").c_str());
    RemoveDirectoryA((documents + "\\" + probe).c_str());
  }
  ScratchFolder folder;
  std::string profile, documents, probe;
};

// The one walk that may start at the profile (thumbnail caches) passes
// through it to the real folders inside, and never through a link.
TEST_F(AlleraseLinks, NamedFileWalkBelowTheProfileDoesNotEnterItsLinkedFolders) {
  using namespace allerase;
  Build(folder.path(), {{probe + ".txt", 11}});
  Build(documents, {{probe + ".txt", 21}});
  Build(profile, {{probe + ".txt", 31}});
  {
    Recorder preview;
    PreviewScope scope(preview);
    EXPECT_EQ(DeleteNamedFilesBelow(profile, probe + ".txt"), 11);
    EXPECT_EQ(preview.Paths(), std::vector<std::string>{folder / (probe + ".txt")});
  }
  EXPECT_EQ(DeleteNamedFilesBelow(profile, probe + ".txt"), 11);
  EXPECT_FALSE(Exists(folder / (probe + ".txt")));
  EXPECT_EQ(ReadFile(documents + "\\" + probe + ".txt"), std::string(21, 'x'));
  // The profile's own files are the profile's: they stay.
  EXPECT_EQ(ReadFile(profile + "\\" + probe + ".txt"), std::string(31, 'x'));
  DeleteFileA((profile + "\\" + probe + ".txt").c_str());
  // Nothing but such a walk goes through a system folder.
  EXPECT_EQ(DeleteNamedFilesBelow("C:\\windows", "win.ini"), 0);
  EXPECT_TRUE(Exists("C:\\windows\\win.ini"));
}

TEST_F(AlleraseLinks, FolderBelowALinkIsCleanedWhereItLives) {
  using namespace allerase;
  // A folder below a link (as every folder of Wine's Documents is): taken as
  // given, and its files are its own although their final paths lie behind
  // the link.
  const std::string inside = documents + "\\" + probe;
  Build(inside, {{"a\\f.bin", 40}, {"g.bin", 2}});
  {
    Recorder preview;
    PreviewScope scope(preview);
    EXPECT_EQ(DeleteAllFilesInTree(inside), 42);
    EXPECT_EQ(preview.items.size(), 2u);
  }
  EXPECT_EQ(DeleteAllFilesInTree(inside), 42);
  EXPECT_FALSE(Exists(inside + "\\a\\f.bin"));
  EXPECT_FALSE(Exists(inside + "\\g.bin"));
  RemoveDirectoryA((inside + "\\a").c_str());
}

// C:\links (made by the test runner from the host side) holds host symlinks
// that lead out of the prefix: file-link.txt, readonly-link.txt (its target
// is read-only), deep\sub\deep-link.txt and the folder folder-link. Wine
// lists the file links as plain files; deleting one through DeleteFileW
// would delete its target.
class AlleraseHostLinks : public ::testing::Test {
 protected:
  static constexpr const char* kLinks = "C:\\links";
  void SetUp() override {
    ASSERT_TRUE(Exists(std::string(kLinks) + "\\file-link.txt")) << "no link fixture";
    ASSERT_EQ(AttributesOf(std::string(kLinks) + "\\file-link.txt") & FILE_ATTRIBUTE_REPARSE_POINT,
              0u)
        << "the file link shows as a link: the fixture no longer shows the fault";
    targets = Targets();
    ASSERT_EQ(targets.size(), 4u);
  }
  void TearDown() override {
    // The test's own files; the links stay for the next test.
    for (const char* own : {"own.txt", "deep\\own.txt", "deep\\sub\\own.txt"}) {
      DeleteFileA((std::string(kLinks) + "\\" + own).c_str());
    }
    EXPECT_EQ(Targets(), targets) << "a link's target changed";
  }
  // What lies behind each link, read through it: contents and attributes.
  static std::map<std::string, Entry> Targets() {
    std::map<std::string, Entry> seen;
    for (const char* link : {"file-link.txt", "readonly-link.txt", "deep\\sub\\deep-link.txt",
                             "folder-link\\inner.txt"}) {
      const std::string path = std::string(kLinks) + "\\" + link;
      if (Exists(path)) seen[link] = {AttributesOf(path), ReadFile(path)};
    }
    return seen;
  }
  std::map<std::string, Entry> targets;
};

// Every operation, from the top of the tree: each erases and counts the
// tree's own files and nothing behind a link; its preview lists exactly what
// it erases.
TEST_F(AlleraseHostLinks, NoOperationCountsDeletesOrChangesWhatALinkLeadsTo) {
  using namespace allerase;
  ASSERT_NE(targets["readonly-link.txt"].attributes & FILE_ATTRIBUTE_READONLY, 0u);
  struct Case {
    NamedOp op;
    double bytes;
  };
  const std::vector<Case> cases = {
      {{"DeleteAllFilesInTree", [](auto& f) { return DeleteAllFilesInTree(f); }}, 1 + 2 + 4},
      {{"DeleteFilesByExtInTree", [](auto& f) { return DeleteFilesByExtInTree(f, "txt"); }},
       1 + 2 + 4},
      {{"DeleteNamedFilesInTree",
        [](auto& f) { return DeleteNamedFilesInTree(f, "deep-link.txt"); }},
       0},
      {{"DeleteFilesInFolder", [](auto& f) { return DeleteFilesInFolder(f); }}, 1},
      {{"DeleteNamedFileInFolder",
        [](auto& f) { return DeleteNamedFileInFolder(f, "file-link.txt"); }},
       0},
      {{"DeleteFilesByExtInFolder", [](auto& f) { return DeleteFilesByExtInFolder(f, "txt"); }}, 1},
      {{"DeleteNamedFoldersInTree", [](auto& f) { return DeleteNamedFoldersInTree(f, "sub"); }}, 4},
      {{"EmptyFolder", [](auto& f) { return EmptyFolder(f); }}, 1 + 2 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op.name);
    Build(kLinks, {{"own.txt", 1}, {"deep\\own.txt", 2}, {"deep\\sub\\own.txt", 4}});
    const Snapshot before = Take(kLinks);
    Recorder preview;
    {
      PreviewScope scope(preview);
      EXPECT_EQ(c.op.op(kLinks), c.bytes);
    }
    EXPECT_EQ(Take(kLinks), before) << "the preview changed something";
    const std::vector<std::string> listed = preview.Paths();
    for (const std::string& path : listed) {
      EXPECT_EQ(path.find("link"), std::string(kLinks).size() - 5) << path << " was listed";
    }
    EXPECT_EQ(c.op.op(kLinks), c.bytes);
    EXPECT_EQ(Targets(), targets);
    // Exactly what the preview listed is gone; the links are all still there.
    const Snapshot after = Take(kLinks);
    for (const auto& [relative, entry] : before) {
      const std::string path = std::string(kLinks) + "\\" + relative;
      // A file goes exactly when it was listed, itself or with a folder
      // above it.
      bool gone = false;
      for (const std::string& item : listed) {
        gone = gone || path == item || path.rfind(item + "\\", 0) == 0;
      }
      if (relative.find("link") != std::string::npos) {
        EXPECT_TRUE(after.count(relative)) << relative;
      } else if (relative.back() != '\\') {
        EXPECT_EQ(after.count(relative), gone ? 0u : 1u) << relative;
      }
    }
    MakeFolders(std::string(kLinks) + "\\deep\\sub");
  }
}

TEST_F(AlleraseHostLinks, SingleFilesAndAttributesAreNeverReachedThroughALink) {
  using namespace allerase;
  for (const char* link : {"file-link.txt", "readonly-link.txt", "deep\\sub\\deep-link.txt"}) {
    SCOPED_TRACE(link);
    const std::string path = std::string(kLinks) + "\\" + link;
    Recorder preview;
    {
      PreviewScope scope(preview);
      EXPECT_EQ(DeleteSingleFile(path), 0);
    }
    EXPECT_TRUE(preview.items.empty());
    EXPECT_EQ(DeleteSingleFile(path), 0);
    ClearHiddenAttribute(path);
  }
  // A file of its own is deleted, and a hidden one unhidden, as ever.
  Build(kLinks, {{"own.txt", 3}});
  AddAttributes(std::string(kLinks) + "\\own.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  ClearHiddenAttribute(std::string(kLinks) + "\\own.txt");
  EXPECT_EQ(AttributesOf(std::string(kLinks) + "\\own.txt") &
                (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            static_cast<DWORD>(FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(DeleteSingleFile(std::string(kLinks) + "\\own.txt"), 3);
  EXPECT_FALSE(Exists(std::string(kLinks) + "\\own.txt"));
}

// Where the platform opens a link as its target (Wine), the link cannot be
// removed as itself: it stays, and a preview, which lists what erasing
// removes, does not list it.
TEST_F(AlleraseHostLinks, ALinkedFolderMatchedByNameCountsNothingAndStays) {
  using namespace allerase;
  {
    Recorder preview;
    PreviewScope scope(preview);
    EXPECT_EQ(DeleteNamedFoldersInTree(kLinks, "folder-link"), 0);
    EXPECT_TRUE(preview.items.empty());
  }
  EXPECT_EQ(DeleteNamedFoldersInTree(kLinks, "folder-link"), 0);
  EXPECT_TRUE(IsLinkedFolder(std::string(kLinks) + "\\folder-link"));
}

// A tree that holds a link stays when it is removed, so a preview lists its
// files, not the folder, however deep the link lies, and also when an
// earlier operation of the same preview has already listed the folder that
// holds it; a tree that holds none is listed as the folder.
TEST_F(AlleraseHostLinks, APreviewListsATreeThatKeepsALinkAsItsFiles) {
  using namespace allerase;
  const std::string deep = std::string(kLinks) + "\\deep";
  struct Case {
    const char* name;
    std::function<double()> before;  // an earlier operation of the preview
    std::function<double()> op;
    std::vector<std::string> listed;  // below C:\links, by the whole preview
    double bytes;                     // counted by `op`
  };
  const auto none = [] { return 0.0; };
  const std::vector<std::string> files = {"deep\\own.txt", "deep\\plain\\own.txt",
                                          "deep\\sub\\own.txt"};
  const std::vector<Case> cases = {
      {"tree", none, [&] { return DeleteFolderTree(deep); }, files, 2 + 8 + 4},
      {"tree after its subfolder's files", [&] { return DeleteAllFilesInTree(deep + "\\sub"); },
       [&] { return DeleteFolderTree(deep); }, files, 2 + 8},
      {"named folder", none, [&] { return DeleteNamedFoldersInTree(kLinks, "deep"); }, files,
       2 + 8 + 4},
      {"tree without a link", none, [&] { return DeleteFolderTree(deep + "\\plain"); },
       {"deep\\plain"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(kLinks, {{"deep\\own.txt", 2}, {"deep\\sub\\own.txt", 4}, {"deep\\plain\\own.txt", 8}});
    const Snapshot before = Take(kLinks);
    Recorder preview;
    {
      PreviewScope scope(preview);
      c.before();
      EXPECT_EQ(c.op(), c.bytes);
    }
    EXPECT_EQ(Take(kLinks), before) << "the preview changed something";
    std::vector<std::string> expected;
    for (const std::string& item : c.listed) expected.push_back(std::string(kLinks) + "\\" + item);
    EXPECT_EQ(preview.Paths(), expected);
    // Erasing removes what was listed and leaves the link where it was.
    c.before();
    c.op();
    EXPECT_TRUE(Exists(deep + "\\sub\\deep-link.txt"));
    EXPECT_FALSE(Exists(deep + "\\plain"));
    EXPECT_EQ(Exists(deep + "\\own.txt"), c.listed.size() == 1);
  }
}

// C:\links-twin (made by the test runner) holds host symlinks whose host
// paths end as the links' own paths on C: would: colon.txt leads into a host
// folder named "C:" (".../C:/links-twin/colon.txt"), drive.txt and the
// folder link "folder" into another prefix's drive_c. Their final paths are
// outside every drive, however much they look like C:\links-twin: no
// operation may take them for the files they name.
TEST(AlleraseTwinLinks, ALinkWhoseHostPathLooksLikeItsOwnIsNeverTakenForIt) {
  using namespace allerase;
  const std::string twin = "C:\\links-twin";
  const auto targets = [&] {
    std::vector<std::string> read;
    for (const char* link : {"colon.txt", "drive.txt", "folder\\inner.txt"}) {
      read.push_back(ReadFile(twin + "\\" + link));
    }
    return read;
  };
  const std::vector<std::string> before = targets();
  ASSERT_EQ(before[0], "twin target\r\n") << "no link fixture";
  ASSERT_TRUE(IsLinkedFolder(twin + "\\folder"));
  for (const char* link : {"colon.txt", "drive.txt"}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(IsOwnFile(twin + "\\" + link));
    Recorder preview;
    {
      PreviewScope scope(preview);
      EXPECT_EQ(DeleteSingleFile(twin + "\\" + link), 0);
    }
    EXPECT_TRUE(preview.items.empty());
    EXPECT_EQ(DeleteSingleFile(twin + "\\" + link), 0);
  }
  std::vector<NamedOp> ops = AllFolderOps();
  ops.push_back({"DeleteFolderTree", [](auto& f) { return DeleteFolderTree(f); }});
  ops.push_back({"DeleteNamedFoldersInTree, the link's name",
                 [](auto& f) { return DeleteNamedFoldersInTree(f, "folder"); }});
  for (const NamedOp& op : ops) {
    SCOPED_TRACE(op.name);
    Build(twin, {{"f.txt", 5}, {"sub\\f.txt", 6}});
    const Snapshot built = Take(twin);
    Recorder preview;
    double foreseen = 0;
    {
      PreviewScope scope(preview);
      foreseen = op.op(twin);
    }
    EXPECT_EQ(Take(twin), built);
    // Only the tree's own files, or a folder of it, and never a link's bytes.
    EXPECT_LE(foreseen, 5 + 6);
    for (const std::string& path : preview.Paths()) {
      EXPECT_TRUE(path == twin || path == twin + "\\f.txt" || path.rfind(twin + "\\sub", 0) == 0)
          << path;
    }
    EXPECT_EQ(op.op(twin), foreseen);
    EXPECT_EQ(targets(), before);
    for (const char* link : {"colon.txt", "drive.txt"}) EXPECT_TRUE(Exists(twin + "\\" + link));
    EXPECT_TRUE(IsLinkedFolder(twin + "\\folder"));
    DeleteFileA((twin + "\\f.txt").c_str());
    DeleteFileA((twin + "\\sub\\f.txt").c_str());
  }
}

// ---------------------------------------------------------------------------
// Protected folders.

TEST(AlleraseProtected, FoldersThatAreOrHoldWhatTheSystemAndTheUserNeedAreRefused) {
  const std::string profile = Env("USERPROFILE");
  ASSERT_FALSE(profile.empty());
  const std::string windows = Env("windir");
  struct Case {
    std::string folder;
    bool isProtected;
  };
  const std::vector<Case> cases = {
      {"C:\\", true},
      {"c:", true},
      {"C:\\users\\..", true},
      {windows, true},
      {"C:\\WINDOWS\\", true},
      {"C:\\windows\\system32\\..", true},
      {"C:\\windows\\temp", false},
      {"C:\\Program Files", true},
      {"c:\\program files (x86)", true},
      {"C:\\ProgramData", true},
      // An application's own folder stays whole; its caches inside do not.
      {"C:\\ProgramData\\Vendor", true},
      {"C:\\ProgramData\\Vendor\\Cache", false},
      {"C:\\users", true},
      {"C:\\USERS\\", true},
      {profile, true},
      {profile + "\\AppData\\Local\\Temp\\..\\..\\..", true},
      {profile + "\\AppData\\Local\\Temp", false},
      // It holds the application-data roots.
      {profile + "\\AppData", true},
      {profile + "\\AppData\\Roaming\\Vendor", false},
      {profile + "\\Documents", true},
      {profile + "\\Desktop", true},
      {profile + "\\Documents\\Letters", false},
      // Through links: the folder Wine links Documents to, and one above it.
      {"C:\\links-up\\home-link", true},
      {"C:\\links-up\\root-link", true},
      {"C:\\links-up", false},
      // A link named at the top that leads off every drive.
      {"C:\\links\\folder-link", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(allerase::IsProtectedFolder(c.folder), c.isProtected);
    if (!c.isProtected) continue;
    // Every wholesale operation refuses it; a preview shows it would touch
    // nothing. (Erasure by name is judged in protected_test.cpp.)
    for (const NamedOp& op : AllFolderOps()) {
      const std::string name = op.name;
      if (name != "DeleteAllFilesInTree" && name != "EmptyFolder" &&
          name != "DeleteFilesInFolder") {
        continue;
      }
      SCOPED_TRACE(op.name);
      Recorder preview;
      allerase::PreviewScope scope(preview);
      EXPECT_EQ(op.op(c.folder), 0);
      EXPECT_TRUE(preview.items.empty());
    }
  }
}

// A profile of the test's own (the environment's USERPROFILE, as a pass
// reads it, with its shell folders): TEMP pointed at it, or at a path that
// leads to it through "..", erases nothing, while the folders inside it
// stay cleanable.
TEST(AlleraseProtected, AProfileOfTheEnvironmentIsRefusedInEveryForm) {
  ScratchFolder root;
  const std::string profile = root / "Profile Ann";
  Build(profile, {{"ntuser.dat", 5}, {"AppData\\Local\\Temp\\t.tmp", 6}, {"Documents\\d.doc", 7}});
  const std::string previous = Env("USERPROFILE");
  SetEnvironmentVariableA("USERPROFILE", profile.c_str());
  const double refused[] = {
      allerase::DeleteAllFilesInTree(profile),
      allerase::EmptyFolder(profile + "\\AppData\\Local\\Temp\\..\\..\\.."),
      allerase::DeleteFolderTree(profile),
      allerase::DeleteAllFilesInTree(profile + "\\..\\Profile Ann\\"),
      allerase::DeleteAllFilesInTree(root.path()),
  };
  const double erased = allerase::DeleteAllFilesInTree(profile + "\\AppData\\Local\\Temp");
  SetEnvironmentVariableA("USERPROFILE", previous.c_str());
  for (double bytes : refused) EXPECT_EQ(bytes, 0);
  EXPECT_EQ(erased, 6);
  EXPECT_TRUE(Exists(profile + "\\ntuser.dat"));
  EXPECT_TRUE(Exists(profile + "\\Documents\\d.doc"));
  EXPECT_FALSE(Exists(profile + "\\AppData\\Local\\Temp\\t.tmp"));
}

// ---------------------------------------------------------------------------
// Names the ANSI code page cannot hold, paths longer than MAX_PATH.

TEST(AlleraseWide, FilesWithNonAnsiNamesAreFoundAndErased) {
  using namespace allerase;
  struct Case {
    const char* name;
    FolderOp op;
    bool erases;
  };
  const std::vector<Case> cases = {
      {"DeleteAllFilesInTree", [](auto& f) { return DeleteAllFilesInTree(f); }, true},
      {"DeleteFilesByExtInTree", [](auto& f) { return DeleteFilesByExtInTree(f, "tmp"); }, true},
      {"DeleteFilesInFolder", [](auto& f) { return DeleteFilesInFolder(f + "\\sub"); }, true},
      {"EmptyFolder", [](auto& f) { return EmptyFolder(f); }, true},
      // The names narrow to question marks; a name of question marks must
      // still not match them.
      {"DeleteNamedFilesInTree", [](auto& f) { return DeleteNamedFilesInTree(f, "?????.tmp"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::wstring sub = platform::Widen(folder / "sub");
    CreateDirectoryW(sub.c_str(), nullptr);
    const std::wstring greek = sub + L"\\\x03a9\x03bc\x03ad\x03b3\x03b1.TMP";  // Ωμέγα.TMP
    const std::wstring cjk = sub + L"\\\x7f13\x5b58\x6587\x4ef6\x5939.tmp";  // 缓存文件夹.tmp
    CreateWide(greek, "12345");
    CreateWide(cjk, "123");
    ASSERT_NE(GetFileAttributesW(greek.c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(c.op(folder.path()), c.erases ? 8 : 0);
    EXPECT_EQ(GetFileAttributesW(greek.c_str()) == INVALID_FILE_ATTRIBUTES, c.erases);
    EXPECT_EQ(GetFileAttributesW(cjk.c_str()) == INVALID_FILE_ATTRIBUTES, c.erases);
    DeleteFileW(greek.c_str());
    DeleteFileW(cjk.c_str());
  }
}

TEST(AlleraseWide, PreviewNamesNonAnsiFilesExactly) {
  ScratchFolder folder;
  const std::wstring path = platform::Widen(folder.path()) + L"\\\x03a9.log";
  CreateWide(path, "x");
  Recorder preview;
  {
    allerase::PreviewScope scope(preview);
    EXPECT_EQ(allerase::DeleteFilesByExtInFolder(folder.path(), "log"), 1);
  }
  ASSERT_EQ(preview.items.size(), 1u);
  EXPECT_EQ(preview.items[0].path, path);
  DeleteFileW(path.c_str());
}

TEST(AlleraseWide, TreesDeeperThanMaxPathAreErased) {
  ScratchFolder folder;
  std::wstring deep = L"\\\\?\\" + platform::Widen(folder.path());
  for (int i = 0; i < 12; ++i) {
    deep += L"\\level-" + std::to_wstring(i) + L"-abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  }
  ASSERT_GT(deep.size(), 300u);
  CreateWide(deep + L"\\f.dat", "1234");
  CreateWide(deep + L"\\g.tmp", "12");

  EXPECT_EQ(allerase::DeleteFilesByExtInTree(folder.path(), "dat"), 4);
  EXPECT_EQ(GetFileAttributesW((deep + L"\\f.dat").c_str()), INVALID_FILE_ATTRIBUTES);
  // The helpers of the test support cannot reach so deep; the code under
  // test clears it away.
  EXPECT_EQ(allerase::DeleteNamedFoldersInTree(folder.path(), "level-0-abcdefghijklmnopqrstuvwxyz"),
            2);
  EXPECT_TRUE(Take(folder.path()).empty());
}

// ---------------------------------------------------------------------------
// Registry and INI sections.

// Every key and value below a key: "sub\\key\\" for keys, "sub\\key\\:name"
// -> type and data for values.
void SnapshotKey(HKEY key, const std::string& relative, std::map<std::string, std::string>& out) {
  char name[256];
  BYTE data[1024];
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = sizeof name, dataLength = sizeof data, type = 0;
    if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &dataLength) !=
        ERROR_SUCCESS) {
      break;
    }
    out[relative + ":" + name] =
        std::to_string(type) + "=" + std::string(reinterpret_cast<char*>(data), dataLength);
  }
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = sizeof name;
    if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    const std::string child = relative + name + "\\";
    out[child] = "";
    platform::RegKey sub;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, sub.Receive()) == ERROR_SUCCESS) {
      SnapshotKey(sub.Get(), child, out);
    }
  }
}

std::map<std::string, std::string> SnapshotKey(const ScratchKey& scratch) {
  std::map<std::string, std::string> out;
  platform::RegKey key;
  RegOpenKeyExA(HKEY_CURRENT_USER, scratch.subkey().c_str(), 0, KEY_READ, key.Receive());
  SnapshotKey(key.Get(), "", out);
  return out;
}

void SetValue(const std::string& subkey, const char* name, const std::string& text) {
  platform::RegKey key;
  RegCreateKeyA(HKEY_CURRENT_USER, subkey.c_str(), key.Receive());
  RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

TEST(AlleraseRegistry, CountsWhatGoesAndPreviewForeseesTheChange) {
  using namespace allerase;
  struct Case {
    const char* name;
    std::function<int(const std::string&)> op;  // given the scratch subkey
    std::vector<std::string> gone;  // snapshot entries erased
    std::string reported;           // what preview names, below the scratch key ("" for nothing)
  };
  const std::vector<Case> cases = {
      {"key without subkeys goes with its values",
       [](auto& k) { return DeleteRegKey(HKEY_CURRENT_USER, k + "\\Leaf"); },
       {"Leaf\\", "Leaf\\:v"},
       "Leaf"},
      {"key with a subkey stays",
       [](auto& k) { return DeleteRegKey(HKEY_CURRENT_USER, k + "\\Tree"); },
       {},
       ""},
      {"missing key",
       [](auto& k) { return DeleteRegKey(HKEY_CURRENT_USER, k + "\\No\\Such"); },
       {},
       ""},
      {"tree goes whole",
       [](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\Tree"); },
       {"Tree\\", "Tree\\:t", "Tree\\Child\\", "Tree\\Child\\:c"},
       "Tree"},
      {"missing tree",
       [](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\Absent"); },
       {},
       ""},
      {"value goes, its neighbour stays",
       [](auto& k) { return DeleteRegValue(HKEY_CURRENT_USER, k + "\\Leaf", "v"); },
       {"Leaf\\:v"},
       "Leaf\\v"},
      {"missing value",
       [](auto& k) { return DeleteRegValue(HKEY_CURRENT_USER, k + "\\Leaf", "nope"); },
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchKey scratch;
    SetValue(scratch.subkey() + "\\Leaf", "v", "one");
    SetValue(scratch.subkey() + "\\Tree", "t", "two");
    SetValue(scratch.subkey() + "\\Tree\\Child", "c", "three");
    SetValue(scratch.subkey(), "top", "four");
    const auto before = SnapshotKey(scratch);

    Recorder preview;
    {
      PreviewScope scope(preview);
      EXPECT_EQ(c.op(scratch.subkey()), static_cast<int>(c.gone.size()));
    }
    EXPECT_EQ(SnapshotKey(scratch), before) << "preview changed the registry";
    std::vector<std::string> expectedReport;
    if (!c.reported.empty()) {
      expectedReport.push_back("HKEY_CURRENT_USER\\" + scratch.subkey() + "\\" + c.reported);
    }
    EXPECT_EQ(preview.Paths(), expectedReport);

    EXPECT_EQ(c.op(scratch.subkey()), static_cast<int>(c.gone.size()));
    auto expected = before;
    for (const std::string& entry : c.gone) expected.erase(entry);
    EXPECT_EQ(SnapshotKey(scratch), expected);
  }
  // Deleting a missing key must not create it, nor the keys above it.
  ScratchKey scratch;
  DeleteRegKey(HKEY_CURRENT_USER, scratch.subkey() + "\\No\\Such");
  EXPECT_TRUE(SnapshotKey(scratch).empty());
}

TEST(AlleraseRegistry, EmptySubkeyNeverErasesTheWholeRoot) {
  using namespace allerase;
  ScratchKey scratch;
  SetValue(scratch.subkey() + "\\Child", "c", "x");
  SetValue(scratch.subkey(), "v", "y");
  const auto before = SnapshotKey(scratch);
  // The scratch key stands in for a root, so a failure destroys only it.
  platform::RegKey root;
  ASSERT_EQ(
      RegOpenKeyExA(HKEY_CURRENT_USER, scratch.subkey().c_str(), 0, KEY_ALL_ACCESS, root.Receive()),
      ERROR_SUCCESS);
  for (const char* subkey : {"", "\\", "\\\\"}) {
    SCOPED_TRACE(std::string("subkey \"") + subkey + "\"");
    EXPECT_EQ(DeleteRegTree(root.Get(), subkey), 0);
    EXPECT_EQ(DeleteRegKey(root.Get(), subkey), 0);
    Recorder preview;
    PreviewScope scope(preview);
    EXPECT_EQ(DeleteRegTree(root.Get(), subkey), 0);
    EXPECT_TRUE(preview.items.empty());
  }
  EXPECT_EQ(SnapshotKey(scratch), before);
}

// HKEY_LOCAL_MACHINE\SOFTWARE has a 64-bit and a 32-bit view, which hold
// separate keys of the same name (the 32-bit ones below Wow6432Node).

using testing_support::ScratchMachineKey;

// Both views of a scratch machine key, each entry led by "64:" or "32:".
std::map<std::string, std::string> SnapshotViews(const ScratchMachineKey& scratch) {
  std::map<std::string, std::string> out;
  const std::pair<const char*, REGSAM> views[] = {{"64:", KEY_WOW64_64KEY},
                                                  {"32:", KEY_WOW64_32KEY}};
  for (const auto& [prefix, view] : views) {
    std::map<std::string, std::string> one;
    platform::RegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, scratch.subkey().c_str(), 0, KEY_READ | view,
                      key.Receive()) == ERROR_SUCCESS) {
      SnapshotKey(key.Get(), "", one);
    }
    for (const auto& [entry, data] : one) out[prefix + entry] = data;
  }
  return out;
}

// The same content in both views, with a few keys in one of them only.
void BuildViews(const ScratchMachineKey& scratch) {
  for (const auto* view : {&scratch.Native(), &scratch.Wow()}) {
    view->Set("Leaf", "v", "one");
    view->Set("Tree", "t", "two");
    view->Set("Tree\\Child", "c", "three");
    view->Set("Mixed", "m", "four");
  }
  scratch.Native().Set("Mixed\\Sub", "s", "five");  // a key with a subkey in one view only
  scratch.Native().Set("Only64", "o", "six");
  scratch.Wow().Set("Only32", "o", "seven");
}

// The name under which preview lists an item of one view ("64:Leaf\v"): the
// 32-bit view's by the name Wine gives its copy.
std::string ListedName(const ScratchMachineKey& scratch, const std::string& item) {
  const std::string below = scratch.subkey().substr(std::string("SOFTWARE\\").size());
  const std::string relative = item.substr(3);
  return item.starts_with("64:")
             ? "HKEY_LOCAL_MACHINE\\" + scratch.subkey() + "\\" + relative
             : "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\" + below + "\\" + relative;
}

// Whether a listed key or value exists, found by the listed name alone (in
// the 64-bit view, where the 32-bit copies show below Wow6432Node).
bool ListedItemExists(const allerase::ErasedItem& item) {
  std::string name = platform::ToUtf8(item.path);
  std::string value;
  if (item.kind == allerase::ItemKind::RegistryValue) {
    value = name.substr(name.rfind('\\') + 1);
    name.erase(name.rfind('\\'));
  }
  const std::string machine = "HKEY_LOCAL_MACHINE\\";
  if (!name.starts_with(machine)) return false;
  platform::RegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.substr(machine.size()).c_str(), 0,
                    KEY_READ | KEY_WOW64_64KEY, key.Receive()) != ERROR_SUCCESS) {
    return false;
  }
  return item.kind != allerase::ItemKind::RegistryValue ||
         RegQueryValueExA(key.Get(), value.c_str(), nullptr, nullptr, nullptr, nullptr) ==
             ERROR_SUCCESS;
}

TEST(AlleraseRegistryViews, MachineSoftwareDeletionsActOnBothViewsAndCountEach) {
  using namespace allerase;
  struct Case {
    const char* name;
    std::function<int(const std::string&)> op;  // given the scratch subkey
    std::vector<std::string> gone;      // snapshot entries erased
    std::vector<std::string> reported;  // what preview lists, "64:" or "32:" and the key
  };
  const HKEY m = HKEY_LOCAL_MACHINE;
  const std::vector<Case> cases = {
      {"a key without subkeys goes from both views",
       [m](auto& k) { return DeleteRegKey(m, k + "\\Leaf"); },
       {"64:Leaf\\", "64:Leaf\\:v", "32:Leaf\\", "32:Leaf\\:v"},
       {"64:Leaf", "32:Leaf"}},
      {"a key with a subkey in one view goes from the other",
       [m](auto& k) { return DeleteRegKey(m, k + "\\Mixed"); },
       {"32:Mixed\\", "32:Mixed\\:m"},
       {"32:Mixed"}},
      {"a key with subkeys in both views stays",
       [m](auto& k) { return DeleteRegKey(m, k + "\\Tree"); },
       {},
       {}},
      {"a tree goes from both views",
       [m](auto& k) { return DeleteRegTree(m, k + "\\Tree"); },
       {"64:Tree\\", "64:Tree\\:t", "64:Tree\\Child\\", "64:Tree\\Child\\:c", "32:Tree\\",
        "32:Tree\\:t", "32:Tree\\Child\\", "32:Tree\\Child\\:c"},
       {"64:Tree", "32:Tree"}},
      {"a tree in the 32-bit view only",
       [m](auto& k) { return DeleteRegTree(m, k + "\\Only32"); },
       {"32:Only32\\", "32:Only32\\:o"},
       {"32:Only32"}},
      {"a tree in the 64-bit view only",
       [m](auto& k) { return DeleteRegTree(m, k + "\\Only64"); },
       {"64:Only64\\", "64:Only64\\:o"},
       {"64:Only64"}},
      {"a missing tree", [m](auto& k) { return DeleteRegTree(m, k + "\\Absent"); }, {}, {}},
      {"a value goes from both views",
       [m](auto& k) { return DeleteRegValue(m, k + "\\Leaf", "v"); },
       {"64:Leaf\\:v", "32:Leaf\\:v"},
       {"64:Leaf\\v", "32:Leaf\\v"}},
      {"a value in the 32-bit view only",
       [m](auto& k) { return DeleteRegValue(m, k + "\\Only32", "o"); },
       {"32:Only32\\:o"},
       {"32:Only32\\o"}},
      {"a missing value",
       [m](auto& k) { return DeleteRegValue(m, k + "\\Leaf", "nope"); },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchMachineKey scratch;
    BuildViews(scratch);
    const auto before = SnapshotViews(scratch);

    Recorder preview;
    {
      PreviewScope scope(preview);
      EXPECT_EQ(c.op(scratch.subkey()), static_cast<int>(c.gone.size()));
    }
    EXPECT_EQ(SnapshotViews(scratch), before) << "preview changed the registry";
    std::vector<std::string> expectedReport;
    for (const std::string& item : c.reported) expectedReport.push_back(ListedName(scratch, item));
    std::sort(expectedReport.begin(), expectedReport.end());
    EXPECT_EQ(preview.Paths(), expectedReport);
    for (const ErasedItem& item : preview.items) EXPECT_TRUE(ListedItemExists(item));

    EXPECT_EQ(c.op(scratch.subkey()), static_cast<int>(c.gone.size()));
    auto expected = before;
    for (const std::string& entry : c.gone) EXPECT_EQ(expected.erase(entry), 1u) << entry;
    EXPECT_EQ(SnapshotViews(scratch), expected);
    for (const ErasedItem& item : preview.items) EXPECT_FALSE(ListedItemExists(item));
  }
}

// Within one preview, what one view lost is gone in that view only; the
// 32-bit copy named by its real name (through Wow6432Node) is the same key
// as the 32-bit view's; a key written another way is the same key.
TEST(AlleraseRegistryViews, PreviewLedgerKeepsTheViewsApart) {
  using namespace allerase;
  const HKEY m = HKEY_LOCAL_MACHINE;
  using Op = std::function<int(const std::string&)>;
  const auto wow = [](const std::string& k) {
    return "SOFTWARE\\Wow6432Node\\" + k.substr(std::string("SOFTWARE\\").size());
  };
  struct Case {
    const char* name;
    std::vector<Op> steps;
    size_t reported;
  };
  const std::vector<Case> cases = {
      {"a tree, then a value and a key in it",
       {[m](auto& k) { return DeleteRegTree(m, k + "\\Tree"); },
        [m](auto& k) { return DeleteRegValue(m, k + "\\Tree\\Child", "c"); },
        [m](auto& k) { return DeleteRegKey(m, k + "\\Tree\\Child"); }},
       2},
      {"subkeys, then their parent as a key without subkeys",
       {[m](auto& k) { return DeleteRegTree(m, k + "\\Tree\\Child"); },
        [m](auto& k) { return DeleteRegKey(m, k + "\\Tree"); }},
       4},
      {"the 32-bit copy by its real name, then a value in both views",
       {[m, wow](auto& k) { return DeleteRegTree(m, wow(k) + "\\Leaf"); },
        [m](auto& k) { return DeleteRegValue(m, k + "\\Leaf", "v"); }},
       2},
      {"the same key in another letter case with a doubled backslash",
       {[m](auto& k) { return DeleteRegTree(m, k + "\\Leaf"); },
        [m](auto& k) { return DeleteRegTree(m, platform::ToLowerAscii(k) + "\\\\leaf"); }},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchMachineKey scratch;
    BuildViews(scratch);
    const auto before = SnapshotViews(scratch);

    Recorder preview;
    std::vector<int> foreseen;
    {
      PreviewScope scope(preview);
      for (const Op& step : c.steps) foreseen.push_back(step(scratch.subkey()));
    }
    EXPECT_EQ(SnapshotViews(scratch), before);
    EXPECT_EQ(preview.items.size(), c.reported) << testing::PrintToString(preview.Paths());

    std::vector<int> erased;
    for (const Op& step : c.steps) erased.push_back(step(scratch.subkey()));
    EXPECT_EQ(foreseen, erased);
    for (const ErasedItem& item : preview.items) EXPECT_FALSE(ListedItemExists(item));
  }
}

// The 32-bit copy goes by the letter case the caller wrote.
TEST(AlleraseRegistryViews, PreviewNamesThe32BitCopyInTheCallersLetterCase) {
  using namespace allerase;
  ScratchMachineKey scratch;
  scratch.Wow().Set("Leaf", "v", "one");
  const std::string lower = platform::ToLowerAscii(scratch.subkey());
  Recorder preview;
  {
    PreviewScope scope(preview);
    DeleteRegTree(HKEY_LOCAL_MACHINE, lower + "\\LEAF");
  }
  EXPECT_EQ(preview.Paths(),
            std::vector<std::string>{"HKEY_LOCAL_MACHINE\\software\\Wow6432Node\\" +
                                     lower.substr(9) + "\\LEAF"});
}

TEST(AlleraseIni, SectionGoesWithItsKeysOthersStay) {
  ScratchFolder folder;
  const std::string file = folder / "plugin.ini";
  const std::string text = "[Keep]\r\na=1\r\n[Drop]\r\nb=2\r\nc=3\r\n[Tail]\r\nd=4\r\n";
  WriteFile(file, text);

  Recorder preview;
  {
    allerase::PreviewScope scope(preview);
    allerase::DeleteIniSection(file, "drop");
    allerase::DeleteIniSection(file, "Absent");
  }
  EXPECT_EQ(ReadFile(file), text);
  EXPECT_EQ(preview.Paths(), std::vector<std::string>{file + " [drop]"});

  allerase::DeleteIniSection(file, "drop");
  const std::string after = ReadFile(file);
  EXPECT_EQ(after.find("Drop"), std::string::npos) << after;
  EXPECT_EQ(after.find("b=2"), std::string::npos) << after;
  EXPECT_NE(after.find("a=1"), std::string::npos) << after;
  EXPECT_NE(after.find("d=4"), std::string::npos) << after;

  // A missing file is not created to remove a section from it.
  allerase::DeleteIniSection(folder / "absent.ini", "Drop");
  EXPECT_FALSE(Exists(folder / "absent.ini"));
}

// A track may take a section out of a settings file and a later one delete
// the file (Maxthon's typed addresses, then its settings): the pass releases
// the file without the section, and the preview must count it so too.
TEST(AlleraseIni, PreviewCountsAFileWithoutTheSectionItTookOut) {
  using namespace allerase;
  const std::string section = " [Drop] \r\nb=2\r\nc=3\r\n";
  const std::string text = "[Keep]\r\na=1\r\n" + section + "[Tail]\r\nd=4\r\n";
  const std::vector<std::pair<const char*, std::function<double(const std::string&)>>> thenErase = {
      {"the file by name", [](auto& f) { return DeleteNamedFileInFolder(f, "settings.ini"); }},
      {"the folder emptied", [](auto& f) { return EmptyFolder(f); }},
  };
  for (const auto& [name, erase] : thenErase) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    WriteFile(folder / "settings.ini", text);
    double foreseen = 0;
    {
      Recorder preview;
      PreviewScope scope(preview);
      DeleteIniSection(folder / "settings.ini", "drop");
      foreseen = erase(folder.path());
    }
    DeleteIniSection(folder / "settings.ini", "drop");
    EXPECT_EQ(foreseen, erase(folder.path()));
    EXPECT_EQ(foreseen, static_cast<double>(text.size() - section.size()));
  }
}

// ---------------------------------------------------------------------------
// Preview scopes and the message loop.

TEST(AllerasePreview, ScopesNestAndEnd) {
  using namespace allerase;
  ScratchFolder folder;
  Build(folder.path(), {{"f.txt", 3}});
  EXPECT_FALSE(InPreview());
  Recorder outer, inner;
  {
    PreviewScope a(outer);
    {
      PreviewScope b(inner);
      EXPECT_TRUE(InPreview());
      ReportPreviewAction("Empty the recycle bin");
    }
    DeleteAllFilesInTree(folder.path());
  }
  EXPECT_FALSE(InPreview());
  ReportPreviewAction("not in preview: reported nowhere");
  ASSERT_EQ(inner.items.size(), 1u);
  EXPECT_EQ(inner.items[0].kind, ItemKind::Action);
  EXPECT_EQ(inner.items[0].path, L"Empty the recycle bin");
  ASSERT_EQ(outer.items.size(), 1u);
  EXPECT_EQ(outer.items[0].kind, ItemKind::File);
  EXPECT_TRUE(Exists(folder / "f.txt"));
}

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(AlleraseMessages, LongWalksLetTheMessageLoopRun) {
  using namespace allerase;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "AlleraseTestCounter";
  RegisterClassA(&windowClass);
  platform::WindowHandle window(CreateWindowA("AlleraseTestCounter", "", 0, 0, 0, 0, 0,
                                              HWND_MESSAGE, nullptr, windowClass.hInstance,
                                              nullptr));
  ASSERT_TRUE(window.Valid());
  int handled = 0;
  SetWindowLongPtrA(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&handled));

  for (const NamedOp& op : AllFolderOps()) {
    SCOPED_TRACE(op.name);
    ScratchFolder folder;
    std::vector<std::pair<std::string, size_t>> files;
    for (int i = 0; i < 40; ++i) files.push_back({"sub\\f" + std::to_string(i) + ".txt", 1});
    Build(folder.path(), files);
    handled = 0;
    PostMessageA(window.Get(), WM_APP, 0, 0);
    Sleep(20);  // past the walk's 10 ms between looks at the queue
    op.op(folder.path());
    EXPECT_EQ(handled, 1);
    MSG drain;
    while (PeekMessageA(&drain, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&drain);
  }
}

}  // namespace

namespace {

// A pass runs many operations under one preview; when two of them reach the
// same item the second finds it gone after erasing, so the preview must too,
// or its totals and its list run ahead of the pass.
TEST(AllerasePreview, LaterOperationsSeeWhatEarlierOnesErased) {
  using namespace allerase;
  struct Step {
    std::function<double(const std::string& folder, const std::string& key)> op;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t reported;  // items the preview lists
  };
  const auto folderOp = [](std::function<double(const std::string&)> op) {
    return Step{[op](const std::string& folder, const std::string&) { return op(folder); }};
  };
  const auto keyOp = [](std::function<int(const std::string&)> op) {
    return Step{[op](const std::string&, const std::string& key) { return op(key); }};
  };
  const std::vector<Case> cases = {
      {"the same file by two tracks",
       {folderOp([](auto& f) { return DeleteNamedFilesInTree(f, "places.sqlite"); }),
        folderOp([](auto& f) { return DeleteNamedFilesInTree(f, "places.sqlite"); })},
       3},
      {"files, then the folder emptied",
       {folderOp([](auto& f) { return DeleteAllFilesInTree(f + "\\sub"); }),
        folderOp([](auto& f) { return EmptyFolder(f + "\\sub"); })},
       7},
      {"a folder, then files inside it",
       {folderOp([](auto& f) { return DeleteNamedFoldersInTree(f, "cache"); }),
        folderOp([](auto& f) { return DeleteAllFilesInTree(f + "\\sub\\Cache"); }),
        folderOp([](auto& f) { return FolderSize(f + "\\other"); })},
       2},
      {"every file of a tree, then files in it by name, alone, by extension, in a folder",
       {folderOp([](auto& f) { return DeleteAllFilesInTree(f + "\\sub"); }),
        folderOp([](auto& f) { return DeleteNamedFilesInTree(f, "places.sqlite"); }),
        folderOp([](auto& f) { return DeleteSingleFile(f + "\\sub\\deep\\INDEX.dat"); }),
        folderOp([](auto& f) { return DeleteFilesByExtInTree(f, "tmp"); }),
        folderOp([](auto& f) { return FolderSize(f + "\\sub"); }),
        folderOp([](auto& f) { return DeleteNamedFoldersInTree(f + "\\sub", "cache"); })},
       11},
      {"every file of one folder, then the tree below it",
       {folderOp([](auto& f) { return DeleteFilesInFolder(f); }),
        folderOp([](auto& f) { return DeleteAllFilesInTree(f); })},
       15},
      {"an emptied folder, then a walk above it",
       {folderOp([](auto& f) { return EmptyFolder(f + "\\sub\\deep"); }),
        folderOp([](auto& f) { return DeleteFilesByExtInTree(f, "dat"); })},
       3},
      {"a tree, then a value in it",
       {keyOp([](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\Tree"); }),
        keyOp([](auto& k) { return DeleteRegValue(HKEY_CURRENT_USER, k + "\\Tree\\Child", "c"); }),
        keyOp([](auto& k) { return DeleteRegKey(HKEY_CURRENT_USER, k + "\\Tree\\Child"); })},
       1},
      {"subkeys, then their parent as a key without subkeys",
       {keyOp([](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\Tree\\Child"); }),
        keyOp([](auto& k) { return DeleteRegKey(HKEY_CURRENT_USER, k + "\\Tree"); })},
       2},
      {"the same key written with a doubled backslash",
       {keyOp([](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\Leaf"); }),
        keyOp([](auto& k) { return DeleteRegTree(HKEY_CURRENT_USER, k + "\\\\leaf"); })},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Build(folder.path(), kMixedTree);
    ScratchKey scratch;
    SetValue(scratch.subkey() + "\\Leaf", "v", "one");
    SetValue(scratch.subkey() + "\\Tree", "t", "two");
    SetValue(scratch.subkey() + "\\Tree\\Child", "c", "three");
    const Snapshot files = Take(folder.path());
    const auto keys = SnapshotKey(scratch);

    Recorder preview;
    std::vector<double> foreseen;
    {
      PreviewScope scope(preview);
      for (const Step& step : c.steps) foreseen.push_back(step.op(folder.path(), scratch.subkey()));
    }
    EXPECT_EQ(Take(folder.path()), files);
    EXPECT_EQ(SnapshotKey(scratch), keys);
    EXPECT_EQ(preview.items.size(), c.reported);

    std::vector<double> erased;
    for (const Step& step : c.steps) erased.push_back(step.op(folder.path(), scratch.subkey()));
    EXPECT_EQ(foreseen, erased);
  }
}

}  // namespace
