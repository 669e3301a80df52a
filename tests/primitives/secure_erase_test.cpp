#include "primitives/secure_erase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::MakeFolders;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Content a test can look for after the fact: a marker repeated to `size`.
std::string Marked(const std::string& marker, size_t size) {
  std::string bytes;
  while (bytes.size() < size) bytes += marker;
  bytes.resize(size);
  return bytes;
}

// Every file below a folder, read whole (wide API, links not entered).
std::vector<std::string> AllContents(const std::wstring& folder) {
  std::vector<std::string> contents;
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
  if (!find) return contents;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (std::string& c : AllContents(path)) contents.push_back(std::move(c));
      }
      continue;
    }
    contents.push_back(ReadFile(platform::Narrow(path)));
  } while (FindNextFileW(find.Get(), &data));
  return contents;
}

bool HoldsMarker(const std::vector<std::string>& contents, const std::string& marker) {
  for (const std::string& c : contents) {
    if (c.find(marker) != std::string::npos) return true;
  }
  return false;
}

TEST(SecureErase, OverwriteReplacesEveryByteAndKeepsTheLength) {
  ScratchFolder scratch;
  const std::string path = scratch / "secret.bin";
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{(1 << 20) + 17}}) {
    SCOPED_TRACE(size);
    WriteFile(path, std::string(size, 'S'));
    {
      platform::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(file);
      EXPECT_TRUE(allerase::OverwriteWithRandom(file.Get()));
    }
    const std::string after = ReadFile(path);
    ASSERT_EQ(after.size(), size);
    // Random bytes: a run of eight 'S' in a row would be a miracle.
    EXPECT_EQ(after.find(std::string(8, 'S')), std::string::npos);
  }
}

// The pass operations with secure deletion on: each deleted file's name is
// gone, nothing left in the folder holds its content, and what the pass does
// not delete (read-only without force, the neighbour folder) keeps its bytes.
TEST(SecureErase, PassOperationsLeaveNoNameAndNoContentBehind) {
  using namespace allerase;
  struct Case {
    const char* name;
    std::function<double(const std::string&)> op;
  };
  const std::vector<Case> cases = {
      {"DeleteAllFilesInTree", [](const std::string& f) { return DeleteAllFilesInTree(f); }},
      {"DeleteFilesByExtInTree",
       [](const std::string& f) { return DeleteFilesByExtInTree(f, "dat"); }},
      {"EmptyFolder", [](const std::string& f) { return EmptyFolder(f); }},
      {"DeleteSingleFile",
       [](const std::string& f) {
         return DeleteSingleFile(f + "\\a.dat") + DeleteSingleFile(f + "\\sub\\b.dat") +
                DeleteSingleFile(f + "\\hidden.dat");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const std::string top = scratch / "track";
    WriteFile(top + "\\a.dat", Marked("ALPHA-SECRET", 5000));
    WriteFile(top + "\\sub\\b.dat", Marked("BRAVO-SECRET", 70000));
    WriteFile(top + "\\hidden.dat", Marked("HIDDEN-SECRET", 10));
    SetFileAttributesA((top + "\\hidden.dat").c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteFile(scratch / "beside\\keep.dat", "KEEP");
    double bytes = 0;
    {
      SecureDeletionScope secure(true);
      bytes = c.op(top);
    }
    EXPECT_EQ(bytes, 5000 + 70000 + 10);
    for (const char* gone : {"a.dat", "sub\\b.dat", "hidden.dat"}) {
      EXPECT_FALSE(Exists(top + "\\" + gone)) << gone;
    }
    const std::vector<std::string> left = AllContents(platform::Widen(scratch.path()));
    for (const char* marker : {"ALPHA-SECRET", "BRAVO-SECRET", "HIDDEN-SECRET"}) {
      EXPECT_FALSE(HoldsMarker(left, marker)) << marker;
    }
    EXPECT_EQ(ReadFile(scratch / "beside\\keep.dat"), "KEEP");
    EXPECT_FALSE(SecureDeletionOn()) << "the scope did not end";
  }
}

// What must keep its data: another hard link's name, a file someone else has
// open, a read-only file a pass does not force.
TEST(SecureErase, DataOthersStillUseIsNeverOverwritten) {
  using namespace allerase;
  ScratchFolder scratch;
  const std::string top = scratch / "track";
  WriteFile(top + "\\linked.txt", "SHARED DATA");
  MakeFolders(scratch / "elsewhere");
  ASSERT_TRUE(CreateHardLinkA((scratch / "elsewhere\\other-name.txt").c_str(),
                              (top + "\\linked.txt").c_str(), nullptr));
  WriteFile(top + "\\open.txt", "IN USE");
  WriteFile(top + "\\readonly.txt", "READ ONLY");
  SetFileAttributesA((top + "\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  // Open with full sharing, as an editor might: a plain deletion would mark
  // it and let it go when the editor closes it; shredding leaves it whole.
  platform::FileHandle other(CreateFileA((top + "\\open.txt").c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(other);
  {
    SecureDeletionScope secure(true);
    DeleteAllFilesInTree(top);
  }
  other.Reset();
  EXPECT_FALSE(Exists(top + "\\linked.txt")) << "this name is unlinked";
  EXPECT_EQ(ReadFile(scratch / "elsewhere\\other-name.txt"), "SHARED DATA");
  EXPECT_EQ(ReadFile(top + "\\open.txt"), "IN USE");
  EXPECT_EQ(ReadFile(top + "\\readonly.txt"), "READ ONLY");
  SetFileAttributesA((top + "\\readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// C:\links holds host symlinks made by the test runner; Wine lists the file
// links as plain files. Shredding never reaches what they lead to.
TEST(SecureErase, ALinksTargetKeepsItsContent) {
  using namespace allerase;
  const std::string link = "C:\\links\\file-link.txt";
  ASSERT_TRUE(Exists(link)) << "no link fixture";
  const std::string before = ReadFile(link);
  ASSERT_FALSE(before.empty());
  {
    SecureDeletionScope secure(true);
    EXPECT_EQ(DeleteSingleFile(link), 0);
    DeleteFilesByExtInFolder("C:\\links", "none");
  }
  EXPECT_EQ(ShredNamedFile(link), ShredRefusal::Link);
  EXPECT_EQ(ShredNamedFolder("C:\\links\\folder-link"), ShredRefusal::Link);
  EXPECT_EQ(ReadFile(link), before);
  EXPECT_TRUE(Exists("C:\\links\\folder-link\\inner.txt"));
}

TEST(SecureErase, ShredderOperationsForceButRefuseWhatTheyMustNotTouch) {
  using namespace allerase;
  ScratchFolder scratch;
  // Read-only, hidden, system: chosen by the user, so they go.
  const std::string file = scratch / "picked.txt";
  WriteFile(file, "PICKED");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                       FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(ShredNamedFile(file), ShredRefusal::None);
  EXPECT_FALSE(Exists(file));

  // A folder deeper than MAX_PATH with names in other scripts.
  std::string deep = scratch / "tree";
  for (int i = 0; i < 12; ++i) deep += "\\" + std::string(70, static_cast<char>('a' + i));
  deep += "\\\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xE6\x97\xA5\xE8\xA8\x98";  // Cyrillic, CJK
  ASSERT_GT(deep.size(), 900u);
  const std::wstring wide = L"\\\\?\\" + platform::Widen(deep);
  ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + platform::Widen(scratch / "tree")).c_str(), nullptr));
  for (size_t at = wide.find(L'\\', 4 + scratch.path().size() + 6); at != std::wstring::npos;
       at = wide.find(L'\\', at + 1)) {
    CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
  }
  ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
  {
    platform::FileHandle f(CreateFileW((wide + L"\\x.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr));
    ASSERT_TRUE(f);
    DWORD written = 0;
    ::WriteFile(f.Get(), "DEEP", 4, &written, nullptr);
  }
  EXPECT_EQ(ShredNamedFolder(scratch / "tree"), ShredRefusal::None);
  EXPECT_FALSE(Exists(scratch / "tree"));

  struct Refused {
    std::string path;
    ShredRefusal refusal;
  };
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::vector<Refused> refused = {
      {windows, ShredRefusal::Protected},
      {"C:\\", ShredRefusal::Missing},
      {"C:\\users", ShredRefusal::Protected},
      {"C:\\links-up\\home-link", ShredRefusal::Link},
      {scratch / "nothing-here", ShredRefusal::Missing},
      {"relative\\path", ShredRefusal::Missing},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(ShredNamedFolder(r.path), r.refusal);
  }
  EXPECT_TRUE(Exists(std::string(windows) + "\\system32"));
}

}  // namespace
